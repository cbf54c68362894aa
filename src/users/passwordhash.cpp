#include "users/passwordhash.h"
