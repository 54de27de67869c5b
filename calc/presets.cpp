/*
 * Looks up a row of the static camera table without copying it.
 */
#include "calc/presets.h"

namespace calc {

const TCamRec* cameraAt(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return nullptr;
    return &cameras[index];
}

} // namespace calc
