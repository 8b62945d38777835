#pragma once
#include "output/model/PageRenderer.h"
