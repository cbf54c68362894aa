#pragma once

// How long a test waits for what it expects before it fails: long enough for
// a loaded machine and a sanitizer's build, as only a fault ever waits it out
// (what comes early ends the wait at once). Qt Test's own default, five
// seconds, is not.
constexpr int WaitMs = 30000;
