// How many processors this process may run on: those its affinity allows, which a machine's count overstates for
// a process limited to some of them (taskset, a job object, a container).
#pragma once

// At least 1.
int plat_processors_available();
