#pragma once
// What the program sets up before its first window: the windows it knows by name and the services
// that tie the platform layers together.

void PreparaPrograma();
