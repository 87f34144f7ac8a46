// The drawings-required list "DrawingsRequired.dat" in the model folder:
// parts that production cannot make from their transfer record alone.
#pragma once

constexpr const char* kDrawingsList = "DrawingsRequired.dat";

// Appends "Assembly Drawing '<mark>' is required" when the object is the main
// part of its assembly, else "Single Part Drawing '<mark>' is required", and
// leaves that mark in the caller's buffer (kTransferMarkSize). Every request
// gives a line, repeats included. A list that cannot be written (a link, a
// folder at its name, a list the run could not start) fails the run: a
// FATAL line, once, and the buffer keeps its text.
void AddRequiredDrawing(int object_id, char* mark);
