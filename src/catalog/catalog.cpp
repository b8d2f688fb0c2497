// The catalogue's build.
#include "catalog/catalog.h"

void prepareCatalog() {}
