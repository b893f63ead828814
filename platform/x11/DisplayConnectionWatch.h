// One line on stderr when the program ends because the X server went away.
#pragma once

// From when the application object exists until just before it goes. Qt ends the
// program with exit(1) when its connection to the X server breaks and tells only its
// log, which the trainer keeps quiet; while watched, that exit says why in one line and
// ends the process at once, with status 1.
void WatchDisplayConnection();
void StopWatchingDisplayConnection();
