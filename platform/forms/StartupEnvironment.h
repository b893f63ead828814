// The parts of the environment that Qt and the libraries it loads read at start-up, set
// so that the trainer starts no other process and creates no folder.
#pragma once

// Run before the application object exists, on the main thread, while no other thread
// reads the environment.
void PrepareStartupEnvironment();

// Whether the variable is set to something other than the empty text.
bool EnvSet(const char* name);
