/*
 * Gives the program-wide status its defaults; each field takes its in-class initializer.
 */
#include "app/cappstatus.h"

CAppStatus::CAppStatus() = default;
