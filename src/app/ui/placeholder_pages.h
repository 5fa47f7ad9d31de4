#pragma once

#include "app/ui/feature_page.h"

#include <memory>

// The pages of features still to come: their header and navigation items, with nothing below the header yet.
std::unique_ptr<TFeaturePage> WorkTimerPlaceholder();
std::unique_ptr<TFeaturePage> AlarmsPlaceholder();
std::unique_ptr<TFeaturePage> SoundsPlaceholder();
