// The recall panel.
#include "panels/recall_panel.h"

void drawRecallPanel(std::string_view /*inputText*/) {}
