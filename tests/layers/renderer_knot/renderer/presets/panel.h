#pragma once
#include "renderer/app/window.h"
