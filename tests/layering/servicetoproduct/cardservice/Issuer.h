#pragma once

#include "Quelvarin/models/NuvCardResponseModel.h"
