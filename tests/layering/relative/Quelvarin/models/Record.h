/*
 * An empty record type, reached from Model.h by a relative include.
 */
#pragma once

struct Record {};
