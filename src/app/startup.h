#pragma once
// Start-up of the program: the program-wide registries, plus the steps of
// programstart.h (language, program folder and project file, decoders).

#include "app/programstart.h"

// Creates, in this order, the plan registry, the input registry, the output
// registry, the application state, the direct-connect registry, the
// usable-port registry, the open-window registry, the project-modified flags
// and the output-group store, and sets their global pointers. Each lives
// until the process ends.
void createGlobalManagers();
