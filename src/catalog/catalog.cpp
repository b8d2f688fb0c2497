// The catalogue's build.
#include "catalog/catalog.h"

CommandCatalog commandCatalog{};

void prepareCatalog() {}
