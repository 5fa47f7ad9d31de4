#include "worldtime/calendar.h"

#include <gtest/gtest.h>
