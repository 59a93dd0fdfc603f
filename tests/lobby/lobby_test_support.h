// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lobby's tests use the common test support as it is.
#include "tests/common/service_test_support.h"
