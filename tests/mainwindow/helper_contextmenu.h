#pragma once
// The context-menu driver now serves every test folder from tests/support.
#include "contextmenu.h"
