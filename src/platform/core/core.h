#pragma once
// Everything of the engine core in one include.

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/frame_system.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/ref.h"
#include "platform/core/resource_path.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
