#pragma once

#include "Quelvarin/controls/ManageCardViewController.h"
