#pragma once

#include "cardservice/CardService.h"
