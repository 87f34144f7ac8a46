// A part picked twice among a test macro's inputs (a member given as two members, or again among the parts of
// another input) would lay a connection from a member to itself or through two at once. The harness's macros that
// take members refuse it before anything is made, as the shipped bay macros refuse it: the cause on standard error,
// "macro <number>: <id> is picked twice, as <one> and as <other>: nothing is made", message 101153 and the status
// failed; the macro then answers 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "libJointSub/macro_sfun.h"

// picks: the ids in the order picked; name(k): what pick k (from 0) is ("the first column", "rail 2"). True when
// a part is picked twice, refused so.
bool RefusePartPickedTwice(const qz_macro_s* macro, const std::vector<int>& picks,
                           const std::function<std::string(int)>& name);
