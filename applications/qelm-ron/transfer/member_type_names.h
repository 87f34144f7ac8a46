// The member-type headings of the class-based transfer, by record kind or
// member type (0 to 58): the base record writer heads its records with them
// and the report heads its groups.
#pragma once

#include <string>

enum : int { kMemberTypeNames = 59 };

// The heading of a kind; a '%' in it stands for the text ("NONE" counts as
// empty). Empty outside the table.
std::string MemberTypeHeading(int kind, const char* text);
