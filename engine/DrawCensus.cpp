/*
 * Holds the watcher pointer; while null, NoteCellDrawn does nothing.
 */
#include "engine/DrawCensus.h"

DrawCensus* gDrawCensus = nullptr;
