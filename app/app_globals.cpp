/*
 * Hands out one function-local AppGlobals, created on the first call.
 */
#include "app_globals.h"

namespace nuv {

AppGlobals& Globals() {
    static AppGlobals globals;
    return globals;
}

}  // namespace nuv
