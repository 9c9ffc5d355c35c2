// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SolutionCheck.h"
#include "TestData.h"
#include "WindowFixture.h"
