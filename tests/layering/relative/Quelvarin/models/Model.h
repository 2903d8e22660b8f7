#pragma once

#include "../card/NuvCDViewController.h"
#include "../environment/NuvBundle.h"
#include "Record.h"
