/*
 * Holds the single process-wide AppGlobals value; ResetGlobals overwrites it with
 * default-constructed fields.
 */
#include "AppGlobals.h"

namespace nuv {

namespace {

AppGlobals globals;

}  // namespace

AppGlobals& Globals() {
    return globals;
}

void ResetGlobals() {
    globals = AppGlobals{};
}

}  // namespace nuv
