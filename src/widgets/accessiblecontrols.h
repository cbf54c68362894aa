#pragma once

// Gives our own controls their accessible objects, where Qt's own would tell
// assistive technology too little or the wrong thing. Once the application
// exists and before the first of them is made: Qt asks the factories in the
// reverse order of their installing, so these come before its own.
void installAccessibleControls();
