#pragma once
#include "renderer/frame/reaches_up.h"
#include "renderer/shaders/below.h"
