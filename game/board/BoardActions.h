#pragma once
// The engine actions the board animates with.
#include "engine/action/Composites.h"
#include "engine/action/Easing.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
