#pragma once

#include "ui/view/View.h"
