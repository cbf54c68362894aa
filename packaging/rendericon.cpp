// Renders an SVG picture as square PNG icons for an icon theme:
//   rendericon PICTURE FOLDER NAME SIZE...
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size. It paints into
// images only, so it needs no display and no window system.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: rendericon PICTURE FOLDER NAME SIZE...\n");
    return 2;
  }
  const QString picture = QString::fromLocal8Bit(argv[1]);
  QSvgRenderer renderer(picture);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "rendericon: %s is no SVG picture\n", argv[1]);
    return 1;
  }
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const QString name = QString::fromLocal8Bit(argv[3]);
  for (int i = 4; i < argc; ++i) {
    bool number = false;
    const int size = QString::fromLatin1(argv[i]).toInt(&number);
    if (!number || size <= 0) {
      std::fprintf(stderr, "rendericon: %s is no size in pixels\n", argv[i]);
      return 2;
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = QStringLiteral("%1/%2.png").arg(apps, name);
    if (!QDir().mkpath(apps) || !icon.convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
      std::fprintf(stderr, "rendericon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
