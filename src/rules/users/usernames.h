#pragma once

#include <QString>

#include "storage/records.h"

// Whether a user's record answers to a name as the user box holds it
// (trimmed): by its stored name, trimmed, or, for a name longer than a memo's
// addressee (from an older file), by its first 25 characters, which is how
// it is typed, picked and addressed.
bool answersTo(const UserRecord &user, const QString &name);
