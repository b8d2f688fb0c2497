// The command catalogue: every chat command registered with SAMPFUNCS, grouped by owner, with the
// column widths of the command table. Filled once by the main loop; read by the command panel.
#pragma once

// Measures the titles, builds the catalogue from the host's registry and sets the table height.
void prepareCatalog();
