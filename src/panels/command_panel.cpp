// The command panel.
#include "panels/command_panel.h"

void drawCommandPanel(std::string_view /*inputText*/) {}
