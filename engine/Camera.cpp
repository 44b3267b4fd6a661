#include "engine/Camera.h"

Camera* gCamera = nullptr;
