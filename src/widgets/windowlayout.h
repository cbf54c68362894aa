#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>

class PictureButton;
class QLabel;
class QMainWindow;
class QWidget;

// The main window's look, as data: where each control stands, in twips, with
// its font, fill, border and picture, and where the graphic print moves the
// controls it keeps. The window, its graphic print and the start-up
// benchmark's bare window are all made from this one table.
namespace windowlayout {

struct Twips {
  int left, top, width, height;
  QRect pixels() const;
};

struct Control {
  const char *name;
  Twips at;
  qreal points = 0;               // the font's size; none keeps the window's
  QColor fill = {};               // a label's background or a box's base; none keeps the system's
  bool border = false;            // a label's single line, a picture's frame
  bool centred = false;           // a label's text centred rather than to the left
  const char *picture = nullptr;  // a picture button's ":/pictures/<picture>.svg"
  const char *text = nullptr;     // a label's text, where it never changes, in English (translated on use)
};

// Where the graphic print moves a control.
struct PrintPlace {
  const Control *control;
  Twips at;
};

inline constexpr qreal WindowPoints = 8;
// The client area's top-left corner on the screen, and its size.
inline constexpr Twips Client{1800, 1215, 4575, 5745};

inline constexpr QColor Cream{255, 255, 192}, Grey{192, 192, 192};

// The pictures stand in one row under the caption strip, each under its word.
constexpr Control toolbarPicture(const char *name, int left, const char *file, bool border) {
  return {.name = name, .at = {left, 240, 375, 375}, .border = border, .picture = file};
}

// clang-format off
inline constexpr Control Label2{.name = "Label2", .at = {0, 0, 4575, 255}, .fill = {223, 203, 144},
    .text = QT_TRANSLATE_NOOP("windowlayout", "      Update  Delete     Print      Find      Alarm     Help     Exit")};
inline constexpr Control Image2 = toolbarPicture("Image2", 360, "update", true);
inline constexpr Control Image1 = toolbarPicture("Image1", 960, "delete", true);
inline constexpr Control Image5 = toolbarPicture("Image5", 1560, "print", true);
inline constexpr Control Image6 = toolbarPicture("Image6", 2160, "find", true);
inline constexpr Control Image7 = toolbarPicture("Image7", 2760, "alarm", false);
inline constexpr Control Image4 = toolbarPicture("Image4", 3360, "help", true);
inline constexpr Control Image3 = toolbarPicture("Image3", 3840, "exit", true);
inline constexpr Control Command1{.name = "Command1", .at = {360, 720, 2055, 495}, .points = 12};
inline constexpr Control Command2{.name = "Command2", .at = {2520, 720, 1695, 495}, .points = 12};
inline constexpr Control Label3{.name = "Label3", .at = {360, 1320, 1455, 375}, .points = 9.75, .fill = Cream,
    .border = true, .text = QT_TRANSLATE_NOOP("windowlayout", "User/Memo to:")};
inline constexpr Control Combo1{.name = "Combo1", .at = {1800, 1320, 2415, 360}, .points = 9.75, .fill = Cream};
inline constexpr Control Label5{.name = "Label5", .at = {360, 1680, 1455, 375}, .points = 9.75, .fill = Cream,
    .border = true, .text = QT_TRANSLATE_NOOP("windowlayout", "From/About:")};
inline constexpr Control Text2{.name = "Text2", .at = {1800, 1680, 2415, 375}, .points = 9.75, .fill = Cream};
inline constexpr Control Label4{.name = "Label4", .at = {360, 2040, 3855, 255}, .fill = Grey, .border = true,
    .centred = true};
inline constexpr Control Text1{.name = "Text1", .at = {360, 2280, 3855, 2535}, .points = 9.75, .fill = Cream};
inline constexpr Control Label1{.name = "Label1", .at = {360, 4800, 3855, 255}, .fill = Grey, .border = true,
    .centred = true};
inline constexpr Control Label6{.name = "Label6", .at = {360, 5040, 3855, 255}, .fill = Grey, .border = true,
    .centred = true};
inline constexpr Control HScroll1{.name = "HScroll1", .at = {360, 5400, 3855, 255}};

// The graphic print's compact layout: the toolbar, the two buttons and the
// scroll bar are left out, and the rest move up, the body box grown into the room.
inline constexpr const Control *PrintLeavesOut[] = {&Image1, &Image2, &Image3,   &Image4,   &Image5,  &Image6,
                                                    &Image7, &Label2, &Command1, &Command2, &HScroll1};
inline constexpr PrintPlace PrintPlaces[] = {
    {&Label3, {360, 480, 1455, 375}},   {&Combo1, {1800, 480, 2415, 360}},
    {&Label5, {360, 840, 1455, 375}},   {&Text2, {1800, 840, 2415, 375}},
    {&Label4, {360, 1200, 3855, 255}},  {&Text1, {360, 1440, 4095, 3615}},
    {&Label1, {360, 5040, 3855, 255}},  {&Label6, {360, 5280, 3855, 255}}};
// clang-format on

// Gives a control its name, place, font and base colour from the table.
void place(QWidget *widget, const Control &control);
// A label with its text from the table, or with the text given.
QLabel *label(QWidget *parent, const Control &control);
QLabel *label(QWidget *parent, const Control &control, const QString &text);
// A picture button named for screen readers by its word, with its keys.
PictureButton *picture(QWidget *parent, const Control &control, const QString &word, const QString &does,
                       const QList<QKeySequence> &keys);

// Stands the window, at its size, with its client area's corner at the
// table's place: a top-level geometry leaves the frame out, and the menu bar
// stands above.
void placeOnScreen(QMainWindow &window);

}  // namespace windowlayout
