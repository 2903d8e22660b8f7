#pragma once

#include "Quelvarin/card/NuvCDViewController.h"
