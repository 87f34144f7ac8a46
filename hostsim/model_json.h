// Model files: hostsim reads a model (parts, attributes, variables, joint attribute sets, selection, macro
// inputs, and any other objects) from JSON and writes the whole model after a run.
//
// Layout (every key optional):
//   "variables": {"NAME": "value", ...}            a value "" is set-but-empty; a missing name is unset; the
//        folders (QZ_PROFDB, QZ_APPLICATIONS, QZ_SYSTEM, QZ_FIRM, QZ_PROJECT), when relative, are taken from the
//        model file's folder and answered in host form ("..\\profdb\\" of testdata/models/x.json answers
//        "<tree>\\testdata\\profdb\\"), so the model runs from any current folder
//   "program": "joints" | "joints_harness"          the process the model's requests are made for (default
//        joints, the shipped one; joints_harness: the test build with the harness's test entries)
//   "database": "Shed.db1"                          the model's database file name that
//        `ucmd_get_database_directory` answers beside the folder (default "model.db1")
//   "folder": "shed"                                the model folder that command answers (none when absent),
//        relative to the model file's folder; hostsim's runs copy what it holds into the folder they write to
//   "numbering_up_to_date": false                   `ucmd_numbering_up_to_date` answers 0 (default true: 1)
//   "program": "joints_harness"                     the process the model's requests are made for: "joints" (the
//        default) or the joints harness, whose test entries they name; hostsim keeps it and writes it back, and
//        the sample sweep (tests/sample_check) starts that program (hostsim's --program chooses for a run)
//   "info_text": ["...", ...]                       the inquiry text the process added (`ucmd_add_info_text`),
//        apart from "messages"; written after a run
//   "parts": [{"id", "form" (beam, polybeam, contour_plate, folded_plate, polyplate), "profile", "material",
//              "finish", "name", "class", "part_prefix", "part_start", "assembly_prefix", "assembly_start",
//              "points": [[x, y, z], ...] (global), "position": {"in_plane": "MI"|"LI"|"RE"|code, "dly",
//              "rotation": "VO"|"OB"|"HI"|"UN"|code, "drot", "depth": "MI"|"VO"|"HI"|code, "dlz", "dx1", "dy1",
//              "dz1", "dx2", "dy2", "dz2"}, "plane_x", "plane_z", "fittings": [{"plane": [p, p, p],
//              "line_cut": bool, "id"}], "position_number", "numbering_up_to_date" (false: changed since the
//              host last numbered the model), "cut_by": [...], "joined_with": [...], "attributes": {...}}]
//        "cut_by" (part cuts) and "joined_with" (unions): a part's id (that part cuts or joins when the model is
//        read), or as written after a run {"id", "part", "shape": {"name", "profile", "material", "finish",
//        "part_prefix", "part_start", "position_number", "points"}, "coordinate_system": {"origin", "x_point",
//        "y_point"}, "solid": [[[nx, ny, nz, d], ...], ...]} (the part may be gone); ids as host_conventions.h
//        item 8 gives them. Attribute names are kept as the host keeps them, cut to 19 characters.
//   "attributes": {"<id>": {"name": int | double | "text"}}   (integers stay ints, numbers with a point doubles)
//   "joint_attribute_sets": [{"number", "name", "params", "bolts", "weld"}] where each record is
//        {"hex": "..."} (the whole record) or {"base": "unset"|"zero", "set": [{"at": byte, "int"|"double"|
//        "text": value, "width": n}]}; base "unset" (the default) is the record as the host initialises it:
//        every int and double field holds the unset marker and every text is empty. Every record a model holds
//        (these, a joint's "record" and "attribute_record", a forwarded joint's, a request's) is written in that
//        form, with only what differs from its base, and {"hex"} by --full-model; the reader takes a set's record
//        that is missing as its unset base.
//   "selection": [ids], "macro_inputs": [{"kind", "items": [ids], "second": [ints]}]
//   "requests": [{"title": "...", "joint": N | "macro": N | "inquire": ID, ...}]   what the model is made for,
//        run in this order by `hostsim --model M` (each on the model as the one before left it; `--list`,
//        `--request K`). A joint request (N = prefix x 10,000,000 + n; n above 1000 asks for detail n - 1000)
//        takes "primary" (required),
//        "secondaries": [ids], "mode" (1: one bolt record, 9: the bolt list, other: two; default 1) and "up":
//        [x, y, z] (default [0, 0, 1000]), "at": [x, y, z] (the reference point, global; default [0, 0, 0]; where a
//        detail is made), and "params", "bolts", "weld": the records sent with it, in the form of
//        an attribute set's (default: unset; the joint's "default" set fills what they leave unset); a joint
//        request with "rerun": true runs again the joint the model already holds for its number, primary and
//        secondaries (host_conventions.h item 3), or a new one when there is none. A macro request may take
//        "inputs": [{"kind", "items", "second"}], which replace "macro_inputs" for its run. A macro or joint
//        request may take "attributes": {"name": int | double | "text"}, the attributes of its macro or joint
//        object (the "contract" of the file transfer; a joint's "diameter", "screwdin", "tolerance",
//        "thread_in", "assembly_type" and their "2" forms, "group", "leftright", for example). A joint request may
//        take "host_joint_result": the host's answer (default 1) to the joints of its own application (prefix 0)
//        that the run forwards with `ucmd_joint_in_other_application`. A request may take "nothing_because": why
//        it makes nothing where the process says nothing of it (a case the connection leaves silent), which hostsim
//        shows in place of a reason. An inquiry sends `mcmd_inquire_object_info`
//        with the object's id and type. Written back after a run.
//   "twin_pairs": [{"part", "twin", "slot": "twin" (default) | "part"}]   pairs the host answers ruz_find_diagon
//        with, either way round, through that slot (host_conventions.h item 6)
//   "dictionary": {"<group>": {"<key>": "translation"}}   the host's translated messages by name
//   "bolt_groups": [{"id", "standard", "diameter", "hole", "length", "kind", "axis": [x, y, z] (bolt direction),
//        "positions": [[x, y, z], ...] (global, bolt 1 first), "parts": [ids], "coordinate_system": {"origin",
//        "x_point", "y_point"} (optional: the group's own system, host_conventions.h item 4), "slots": [along x,
//        along y], "slotted_parts": bits (bit k: the k-th part along the bolt), "other_length": the extra bolt
//        length (default 0)}]
//   "assemblies": [{"id", "prefix", "name", "start", "position_number", "parts": [ids]}]
//   "points": [{"id", "at": [x, y, z]}]   point objects (global)
//   "forwarded_joints": [{"prefix", "number", "up", "xdir", "refer_point" (as sent: in the work plane current
//        then), "record", "params", "bolts" ({"hex"}: the host joint record, the parameter record and the ten bolt
//        records as received), "bolt_records" (how many bolt records the process filled), "result" (the host's
//        answer)}]   the host's own joints (prefix 0) that the process handed over, in order; written after a run
//   "joints": [{"id", "number", "primary", "secondaries": [ids], "name", "position_type", "up", "created": [ids],
//        "attribute_record", "record", "params" (the parameter record it was last run with, in the form of a
//        request's), "status"}]   joint objects with the objects they made (their kind-3 children), as a run
//        writes them or as a sample model gives a joint's made cleats and bolt groups before the run (the
//        cladding's sleeve joints on a column)
//   "welds", "messages", "status": as written after a run.
//
// Reading is strict: a list or an object where the other belongs, a text where a number belongs (and the other way
// round), a boolean, a fraction or a number outside the field's range where an integer belongs (integer fields
// hold -2147483648 to 2147483647; an object's own "id" 1 to 2000000000, the ids above are left for what a run
// makes), and nesting deeper than 64 levels are refused with a message that names the key and the array index.
// Texts are UTF-8. A text that is not (the process may hand over any bytes) is written as "\u0000hex:" followed by
// its bytes in hex, as a key or a value, and read back as those bytes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "hostsim/model.h"

namespace hostsim {

// Keys the reader does not know (at the top and in a request) are ignored, each with a warning that names it
// and the origin.
bool load_model_json(const std::string& text, const std::string& origin, Model* model, std::string* error,
                     std::vector<std::string>* warnings = nullptr);
bool load_model_file(const std::string& path, Model* model, std::string* error,
                     std::vector<std::string>* warnings = nullptr);
// The requests a model's text names, each read as load_model_json reads it; false (and none) where the text is no
// JSON object or a request cannot be read.
bool read_model_requests(const std::string& text, std::vector<Request>* requests);
// What a written model file holds. needed: what the reader cannot take as missing; a value the reader takes when
// its key is missing (a placement of "MI", a part start of 1, an empty list) and a system it works out again (a
// part's, a bolt group's from its bolts) are left out, so that a model read and written back stays about its size.
// full: every key, with the defaults and the parts' systems.
enum class ModelFileForm { needed, full };

// The whole model in the file's format, written as it is produced. Written for another folder than the model's
// base folder (a model read from a file and written elsewhere), its relative folders are written resolved, so
// that the copy names the same data folders. The run's "messages" and "status" are written in either form.
void write_model_json(const Model& model, std::ostream& out, ModelFileForm form = ModelFileForm::needed);
void write_model_json(const Model& model, std::ostream& out, const std::string& folder,
                      ModelFileForm form = ModelFileForm::needed);
std::string model_to_json(const Model& model, ModelFileForm form = ModelFileForm::needed);
// Replaces the file whole (platform/file_replacement.h): a failed save leaves it as it was.
bool write_model_file(const Model& model, const std::string& path, std::string* error,
                      ModelFileForm form = ModelFileForm::needed);

}  // namespace hostsim
