// The host's codes that several eaves joint files pass: the profile type of the members they make or ask for, the
// section types of Z and C purlins, and the bolt group placing type.
#pragma once

constexpr int kEavesProfileType = 27;
constexpr int kZType = 15;
constexpr int kCType = 16;
constexpr int kPlacingType = 3;
