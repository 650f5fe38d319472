// The platform API in one include, as the program's sources expect it.
#pragma once

#include "win32/types.h"
#include "win32/kernel.h"
#include "win32/gdi.h"
#include "win32/user.h"
#include "win32/menu.h"
#include "win32/dialog.h"
#include "win32/commctrl.h"
#include "win32/aygshell.h"
#include "win32/shell.h"
#include "win32/sound.h"
#include "win32/inet.h"
