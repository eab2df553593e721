#pragma once
// What the program sets up before its first window (the windows it knows by name and the services that
// tie the platform layers together), its run, and its end.

void PreparaPrograma();

// The program's run under the application object: start-up (the main window's Load), the event loop,
// and the end. Returns the program's exit status.
int ExecutaPrograma();

// The end of the run: every window destroyed and every database closed, while the engine and the rest of
// the program state still stand (the exit handlers that follow destroy them in an order no one controls).
void EncerraPrograma();
