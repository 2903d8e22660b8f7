#pragma once

#include <net/if.h>
