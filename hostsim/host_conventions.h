// The stand-in host's own conventions, in one place: what the host decides and the process only relies on.
//
// Everything below is the host's choice: the process depends on nothing here beyond the record sizes and the
// offsets it reads. Every other file of hostsim takes these values from here.
//
// 1. Frames and the work plane
//    - The model is stored in global coordinates. Every point that a command sends or receives is in the current
//      work plane's coordinates (the last accepted `ucmd_ebene`; the global system before any). Direction vectors
//      (the up and x-direction vectors of the coordinate-system commands) are rotated only, never translated.
//    - The current system is the host's own state beside the work plane, and only the two commands below touch it:
//      `ucmd_get_current_system` answers its handle (kGlobalSystem, the only one the host has);
//      `ucmd_set_current_system` with a handle it answered makes that system current (result 1, else 0) and leaves
//      the work plane as it is. A joint run keeps the system across the entry and then restores the work plane
//      from points in the entry's last plane, so restoring the system must not move the plane under them.
//
// 2. Parts
//    - A part's coordinate system (`ucmd_coordsys`): origin at the start of its axis, the x point at the far end of
//      the axis (so |X - O| is the member's length after fittings), the y point 1000 mm along the part's y. The axis
//      runs through the centre of the profile's box; y runs through the depth (profile height, byte 16) and z across
//      (profile width, byte 24). Plates made with `ucmd_create_beam`: width along y, thickness along z.
//    - Beam placement from its two points: x = start to end. The upright frame ("OB") takes y as the current work
//      plane's z made square to x, z = x × y. For a member along that z, y = x × the plane's y, which is what the
//      rule gives a direction turned a little toward the plane's +x: drawn up the z, y is the plane's -x, drawn
//      down, its +x; z is the plane's -y either way, as for a member along the plane's x. A line drawn the other
//      way with the same codes therefore stands its section mirrored across the plane's yz plane. Near the
//      plane's z (within kNearPlaneZDegrees, not along it) the plane's z made square to x points against the
//      member's lean, which would stand a member leaning toward the plane's -y turned over from one leaning
//      toward +y; there, where that upright points mainly toward the plane's +y (more than toward its ±x), it is
//      turned over. So a member leaning a little to either side of the plane's xz plane stands alike (drawn up
//      the z, its z on the plane's +x side; down, on its -x side): a strut set out across a member's system a
//      little below level stands as one a little above it. A lean mainly toward ±x keeps the plain rule. Rotation
//      code c turns y and z about x by (c - 1) × 90 degrees plus drot: VO -90, OB 0, HI +90, UN 180.
//      Position in plane: the box lies left of the line (LI, toward -z of the upright frame), right (RE, +z) or
//      centred (MI); dly moves it further along +z. Depth: in front (VO, toward +y of the upright frame, i.e. the
//      plane's z), behind (HI) or centred (MI); dlz moves it further along +y. The box is the section's as its
//      rotation code turns it; the code's turn never moves it to the other side of the line: "LI" "UN" "HI" boxes
//      the part where "LI" "OB" "HI" does (a cleat drawn as "LI" "UN" "HI" in a plane turned over lands where "RE"
//      "OB" "VO" puts it in the plane upright). drot then turns the section so placed about the line, the codes'
//      shift with it (y toward z), before dly and dlz move it: a mitre's two cutting plates, drawn up the mitre
//      line "RE" "VO" + 45 with depths "VO" and "HI", lie flush on either side of the mitre plane, mirror images
//      of each other. Then the start moves by dx1, dy1, dz1 and the end by dx2, dy2, dz2 along the part's own
//      x, y, z (so dx1 > 0 shortens, dx2 > 0 lengthens).
//    - Angles (type 2): the z-leg runs along one y face of the box, the y-leg along one z face; they meet at the
//      heel. The heel lies on the side of the box where the codes put the member's line, per axis of the section
//      after the rotation: a cleat placed left of its line ("LI"), or behind it ("HI"), has the leg on that side on
//      the line, against the face the line was drawn on. Where the codes centre the box on the line ("MI") the heel
//      takes the -y and -z sides (the z-leg at the bottom, the y-leg on the -z face). The offsets dly and dlz move
//      the box, heel and all: a centred cleat moved 3 off its line keeps its heel where the centred one has it.
//    - Bent cleats (an angle's catalogue entry ending "bent", the firm's rod cleats): d24 the leg laid on a face,
//      d16 the leg bent up from it by d72 degrees, d56 the end plate square to the bent leg, d40 the plate's
//      thickness. The outline starts on the member's line: the section point (u, v) stands at y = v, z = u of the
//      part's system, the first leg from u = 0 to d24 on v = 0, the bent leg toward +v, the thickness inside the
//      bends (toward +v on the first leg), the pieces meeting on the bends' mitres. Its box is centred on the line
//      (reaching the outline's largest |v| and |u| either way), so "MI" codes leave the outline where the bracing's
//      own arithmetic puts it.
//    - Contour plates: the polygon's own plane (normal turned toward the work plane's +z); thickness centred (MI),
//      in front (VO) or behind (HI). Their system: origin at the first point, x toward the second, y in the plane.
//    - Polybeams, folded plates and polyplates: one swept segment per polygon edge. The first edge is placed by the
//      rule above; each later edge carries the section round its bend as a bar is bent (the upright frame turned
//      with the line about the bend's axis, never twisted about the line), and the codes place it in that frame.
//      Two edges meet on their bisector plane through the crossing of their placed lines.
//    - Solids: the cross-section is a set of convex wall pieces that touch but never overlap (thin-walled outlines
//      for the cold-rolled sections), swept along the axis between the end planes. A fitting replaces the end
//      plane at the part end nearer to it (and may lengthen the part); a line cut keeps the side of its plane away
//      from the plane's normal (its first point to its second, crossed with the work plane's z), wherever the part
//      lies and however it is turned; a part cut removes the cutting part's solid as it was when cut; a union
//      adds the other part's solid.
//    - `ucmd_durchstosz` pierces the solid with the line from the first point to the second: the entry and exit
//      points of the solid's surface that lie between the two points, in line order (at most 32); a point inside
//      the solid is no crossing, and touching pieces count as one body. So a line from inside a section's open
//      side outward finds nothing. The double answered is the line parameter (in mm from the first point) of the
//      first point, 0.0 when none.
//    - `ucmd_extrema`: the box of the solid's corners in the current plane, status 0 (1 for an unknown part).
//
// 3. Joint and detail coordinate systems (`ucmd_get_joint_coord_system`, `ucmd_get_detail_coord_system`):
//    Frames of the exchange: the up and x-direction vectors arrive in the current plane and are rotated only;
//    the reference point and the answered points are full plane coordinates. Below everything is global.
//    p = the primary's axis direction (origin Op to x point Xp of its coordinate system); Os, Xs likewise for the
//    first secondary; u = up, v = x direction (zero = not given); R = reference point. Tolerance 1e-6.
//
//    Joint:
//     1. |u| < 1e-6: error 1. The primary is not a part: error 2.
//     2. The first secondary counts when it is a part; otherwise there is none.
//     3. Far end F = whichever of Os, Xs lies farther from the primary's axis (a tie takes Xs); near end N = the other.
//     4. Origin O: walk from F through N and on, 1e5 mm past N; O = where the walk first enters the primary's
//        solid. No hit (crossing members, e.g. a purlin resting on a rafter): O = the point of the secondary's axis
//        nearest to the primary's axis (on the purlin's axis above the rafter's centre line); for parallel axes the
//        foot of N on the primary's axis.
//     5. x = unit(F - N), away from the primary; a given v replaces it (sign kept).
//     6. No secondary: O = Op; x = unit(v), else p.
//     7. w = p × x. |w| >= 1e-6: y = unit(w), turned to point up (y·u > 0), or when y ⟂ u so that z = x × y
//        points up. |w| < 1e-6 (x along the primary): y = u made square to x; too short: error 1.
//     8. z = x × y.
//    Detail:
//     1. |u| < 1e-6: error 1; the primary is not a part: error 2. y = unit(u) exactly.
//     2. d = v, else p. x = d made square to y; too short: error 1. z = x × y.
//     3. O = the foot of R on the primary's axis.
//    Answer (12 points): P0 = O, P1..P3 = O + 1000 along x, y, z, P4 = Op, P5 = Xp, joint: P6 = Os, P7 = Xs (no
//    secondary: Op, Xp); detail: P6 = R, P7 = O + 1000·unit(d); P8..P11 = (0, 0, 0) in the answer's frame.
//    An error answers result 0, twelve zero points and the error; success answers result 1 and error 0.
//    The host's own joints (`ucmd_joint_in_other_application` with prefix 0) are not built: the host keeps what it
//    received (number, the three points as sent, the joint, parameter and bolt records; model files:
//    "forwarded_joints") and answers the result its request gives ("host_joint_result", 1 unless set).
//    A joint or detail forwarded to another application (`ucmd_joint_in_other_application`,
//    `ucmd_detail_in_other_application` with a prefix other than 0) runs at once, nested, in the process; what it
//    makes counts among the running joint's children in the order made, so `db_last_joint_object_id` and
//    `db_previous_joint_object_id` (kind 2, parts) find the nested detail's parts as the joint's own.
//    Sub-joints run at once, nested inside their creation (joint_host.h). Objects made while a joint runs are
//    its children; a joint's set named attribute slots become its attributes (Model::add_joint). A joint a request
//    runs keeps the parameter record the request sent with it (Joint::params, written with the model), as the host
//    keeps a joint's parameters with the joint; Model::joint_parameter answers one of its doubles, or where it is
//    unset the joint's "default" attribute set's, as the process fills it. Deleting a joint
//    (`ucmd_delobj`) removes it and what it made, as the host's joint notes recommend: its holes, plates, bolts,
//    fittings and cuts, and a sub-joint it made with that sub-joint's own; its main and secondary parts stay. So a
//    tie-end sub-joint rebuilt by the bracing leaves one set of holes, one clamp plate and one fitting at each tie
//    end, the new joint's. Exploding a joint (`ucmd_explode_joint`) removes the joint only: what it made stays as
//    plain objects (model_joints.h), counted among what the joint or macro that exploded it made. A joint run again (a part of it changed) first loses its children;
//    what it makes then takes back their ids in the order they were made, with the user attributes they had, so
//    a joint finds the attributes it wrote on its own parts the time before. The model's log gets "create joint
//    ID number N primary P count C" for each joint created over the link and "explode joint ID" for each joint
//    exploded.
//
// 4. Bolt groups and welds made from their creation records:
//    Bolt groups (the host's choice): the group's x runs from the first bolt-line point to the second, its bolt
//    direction z is the work plane's z made square to x, y = z × x (for a line along that z: y is the plane's y
//    made square to x, z = x × y); rotation code c turns y and z about x by c × 90 degrees plus drot; bolt i stands at the first point + dx1 along x,
//    dy1 along y, dz1 along z, + dlz along the plane's z made square to x (the direction before the turn, as
//    a part's depth offset moves the part), + x_i along x + y_i along y.
//    The group's own system (`ucmd_coordsys` on a bolt group): origin at the first bolt-line point moved by dx1,
//    dy1, dz1 and dlz, the x point 1000 mm along x, the y point 1000 mm along y; the record's bolt positions (x_i, y_i, 0)
//    are in this system. A group from a model file: origin at its first bolt, z along its bolt axis, x toward
//    the first bolt that lies elsewhere across the axis (else the global x, or y, made square to z), unless the
//    file gives its "coordinate_system".
//    Welds: a polygon weld keeps its polygon; otherwise the weld's position points that are set, else the point of
//    the secondary part nearest the main part's axis.
//    A bolt group's extrema (`ucmd_extrema`) are the box of its bolts' shafts: each as long as the group's
//    length, centred on its bolt on the bolt line along the bolt direction, and as wide as its diameter.
//    A bolt group needs at least one bolt. Beside each group made over the link the model keeps its bolt-group
//    record (layout below), which `ucmd_select_screw` answers and `ucmd_modify_screw_object` changes by mask
//    (1 standard, 2 structure, 4 bolt settings, 8 position; every other byte stays the host's). A change of the
//    position moves the group's bolts and its system by the change of the start offsets dx1, dy1, dz1 along the
//    group's own x, y, z; its other position values are kept in the record only.
//    Catalogue: bolt standards "8.8XOX", "4.6", "10.9", "7990" and the firm's "4.6XOX", "4.6CSK", "8.8CSK",
//    "8.8HDG", "4.6FIRE", "10.9XOX" and "10.9HV" (diameters 10 to 30); stud standards "NELSON" and
//    "KOCO" with diameters 13, 16, 19, 22 (joint stud size 19) and stud lengths 50 + 2.5 × diameter rounded up to
//    5 mm. The joint bolt standard is the host variable "XS_JOINT_BOLT_STANDARD" when set, else "8.8XOX"; the
//    joint stud standard "NELSON". `ucmd_get_screw_type` answers 1 for a bolt group, 2 for a stud group.
//    `ucmd_get_screw_ass_by_ass_standard` knows exactly the catalogue's names (letter case counts): the bolt
//    assembly record below and 1; any other name 0 and the record untouched. A bolt group (not one of holes
//    only) whose standard the catalogue does not hold is refused at its creation (result 0), and a change of a
//    group's standard to one it does not hold (`ucmd_modify_screw_object` mask 1) is refused with the group left
//    as it was; the refusal names the standard, a byte outside printable ASCII as \xhh ('DEF\xb0').
//
// 5. Records: the offsets below. Texts are zero-ended within their field; a longer text is cut to width - 1.
//    Point objects: `ucmd_select_qzpoint` answers the 48-byte record below and 1; another id 0, record untouched.
//    A part's two reference points (part record bytes 240 and 244) are point objects of their own: ids
//    kReferencePointBase + 2 × part id (first defining point) and + 1 (last), outside the ids the model hands
//    out; `ucmd_select_qzpoint` answers them where the part's points stand now.
//
// 6. Twins (`ruz_find_diagon`: part slot in and out, twin slot out, error slot out). A pair listed in the model
//    file ("twin_pairs") answers first, asked for either of its parts: the other part, in the twin slot (part
//    slot unchanged) or, when the pair says so, in the part slot (twin slot 0). Otherwise the host's own rule,
//    in the part's system (types 16 to 18 both, the same depth at byte 16, W = the part's byte 24): the twin's
//    origin at the part's height (|y| <= 0.1), level (its x and y points within 0.1 of its origin in z), its
//    origin z strictly between -(W + 20) and 1 - W, back to back (the twin's z against the part's, so that the two
//    webs, each on its part's -z face, face each other; a section facing the same way is no twin), and the same
//    span as the part in either direction (ends within 0.1); of several, the one whose origin z lies nearest -W, then the lowest id. It answers through the
//    twin slot. Error slot: 0 answered, 1 no twin, 2 not a part. No twin: twin slot 0, part slot unchanged.
//
// 7. The model's files: `ucmd_get_database_directory` answers the model folder (result 0 and two empty texts
//    when the model has none) and the model's database file name, which ends in ".db1" ("model.db1" unless the
//    model file names it, key "database"). Every text hostsim answers in a fixed field (these two, a host
//    variable's value) fits it whole: a run whose folder, database name or variable would fill its field (1023,
//    254 and 2047 characters or more) is refused before the process starts, naming it (host_answers_check.h), as
//    the process itself takes such a text as one the host cut and uses none of it. A data folder the model names
//    that is no folder here is warned of before the run.
//
// 8. What belongs to a part. Every fitting (object type 9), line cut (12), cut made by another part (11) and part
//    joined to it (38) is an object of its own whose father (kind 2) is the part; one made while a joint runs is
//    that joint's child. A fitting's or line cut's system is its plane: origin at its first point, x toward the
//    second, y in the plane; its extrema are those of the three points. A part cut or union keeps the cutting or
//    joined part as it was (the part itself stays in the model): its record and two defining points answer
//    `ucmd_select_part` (under the sub-object's id and type) and `ucmd_select_part_points`, its system and its
//    solid the coordinate-system and extrema commands. Removing the part removes them; they are not deleted on
//    their own. A weld cut (39) is no object.
//    `ucmd_create_part_cut` answers a union (38) with the id of the union object it made, so that a joint can
//    read the joined part as it was through that id (the restraint's strut factory holes are placed from the two
//    cleats its unions answer); a cut (11) and a weld cut (39) answer 1; any refusal 0.
//    `ucmd_get_subobjects` of a part (kind 0 or 1; another kind: only that object type): the bolt groups through
//    it, then its sub-objects in the order made. `ucmd_get_master_connections` (id, 10): of a bolt group the
//    parts it bolts in its own order (the first along the bolt first); of a part the bolt groups whose first part
//    it is, then its part cuts and unions. `ucmd_select_part_points`: a part's first and last defining point in
//    the current plane. The object record (`ucmd_select_object`) holds the object's assembly id at byte 32.
//    `ucmd_get_assembly_list` with an assembly's id answers its parts in the first list (the second empty;
//    result their number); with any other value every assembly in the first list and its main part in the second.
//    `ucmd_get_object_father` (object id, kind): kind 2 of a sub-object answers the part it shapes, kind 3 the
//    joint that made the object (of a fitting, line cut or part cut: the joint whose "created" lists it in a model
//    file, 0 for one made by hand), kind 4 its assembly; otherwise its assembly, else its joint (0 for neither).
//    Position numbers: the part record's byte 64 and the assembly record's byte 36 (model files: "position_number").
//    A bolt group from a model file answers its slot lengths (152, 160) and slotted parts (136) as the file gives
//    them ("slots", "slotted_parts") and its extra bolt length (208) as "other_length"; a group made over the
//    link keeps the extra length it was sent and the model file records it.
//    Joints: `ucmd_get_joint_prim_and_secs` answers a model joint's full number, primary and secondaries.
//    Temporary objects: a part made while `ucmd_set_current_temporary_keeped_object_status` is on is kept apart
//    from the running joint's or macro's children; `ucmd_delobj` removes any object with its attributes, the
//    sub-objects that shape it and its place among every joint's children (a joint also what it made, section
//    3), so a deleted trial leaves no trace;
//    an id the model does not hold (0 among them) is answered with status 1, nothing deleted.
//
// 9. Inquiries. `ucmd_add_info_text` adds its text as one line of the model's inquiry text, kept in order apart
//    from the messages (model files: "info_text"); `ucmd_numbering_up_to_date` (object id) answers 1 while the
//    model's numbering is up to date and 0 otherwise (model files: "numbering_up_to_date", true unless set), and
//    0 as well for a part that changed since the host last numbered the model (a part's own
//    "numbering_up_to_date": false). The model folder is the model file's "folder".
//    `ucmd_get_object_value_string` (id, name, text 80) answers a part's "PART_POS", its position mark (part
//    prefix and start + position number - 1, "P12"), with result 1; 0 and an empty text for an id that is no
//    part. Other value names are not modelled.
//
// 10. The physical check (`hostsim --check`; model_check.h, model_check_turned.h, model_check_run.h). It measures
//    what each request made or changed on the solids of section 2, in which bolt holes and slots are not cut, so
//    they count as material:
//    - Bolts: every bolt of every group the request made or changed: its shaft (the group's length along its
//      axis, centred on the bolt, as its extrema in section 4) runs at least kCheckShaftInside inside the solid of
//      every part the group lists.
//    - Near: every part the request made lies within kCheckNear of a part it was made to connect or of another
//      part it made, or of a part a union joins to it. The parts it was made to connect: a joint's (or detail's)
//      primary and secondaries and their twins (item 6); a macro's picked parts
//      and the parts its picked bolt groups go through; the primaries and secondaries of the sub-joints it made;
//      for one made part, also the parts that a bolt group the request made bolts to it or a weld it made joins
//      to it (a twin's web the run found; the bolt and weld rules measure those joints).
//    - Welds: the two parts of every weld it made lie within kCheckTouch of each other.
//    - Clashes (model_check_clash.h): no part the request made or changed runs into another part of the model
//      deeper than kCheckClash. Depth is measured on the solids of section 2 (the profile catalogue's sections,
//      with their fittings, cuts and unions): for each pair of convex pieces of the two solids that share
//      material, the thinnest width of the shared material across the face normals of both pieces (a plate laid
//      2 mm into a flange: 2; a sleeve on the purlin's own axis: the wall thickness); the deepest such pair is the
//      clash's depth, and where it lies is reported. Allowed at a contact (for that shared material only):
//      where the request made a fitting or line cut on one of the two and every corner of the shared material lies
//      within kCheckClash of its plane (the fitted end bears on the other part across the plane; the fitted solid
//      is already cut there, so material the two still share further from the plane is the part running into the
//      other past its end, not an end fitted to it), or a part cut of one by the other, or by a cutter that holds
//      every corner of the shared material within kCheckClash (the material it removes); where a bolt group
//      the request made or changed lists both parts and the shared material lies around its shafts, every corner
//      of it within one bolt diameter (a washer's reach) of a shaft (the plies bear on each other there; shared
//      material beyond that, such as a section nested into another's wall along its length, is a clash however
//      many bolts pass through it); where a weld it made joins the two and its seam lies
//      within the weld's size plus kCheckNear of it; and where a union it made joins them. A request that ended
//      failed (kCheckFailedStatus: a refusal stopped it and the user was shown it) leaves the parts it made
//      itself as the refusal left them, unfinished and reported as failed, never as done (the bay ties stop at a
//      wired strut cleat after making every tie): those are not measured; what its sub-joints made, and what it
//      changed, is. Holes are not
//      material: where a holes-only group of the model (whoever made it) goes through one of the two parts and
//      not the other, and one of its holes holds every corner of the shared material (within half the hole's
//      diameter, plus half its longer slot, of the hole's axis), the other part passes through that hole (a rod
//      or tie through the hole made for it) and the contact is allowed. A sample model's
//      requests are alternatives shown at the same place, so a request is measured against the model as loaded
//      and what it made or changed, not against what earlier requests of the run made.
//    - Along the shafts (model_check_plies.h), for every bolt group the request made or changed (not a group of
//      holes only), bolt by bolt, on the shaft of the bolt rule: its plies are the parts the group lists and the
//      parts of the connection (what the request made or changed, and the parts it was made to connect) that a
//      group of holes only, of any run, has drilled on the shaft, through the part or a part a union joins to it
//      either way (a hole whose axis runs along the shaft's, within
//      kCheckShaftInside over the bolt's length, and holds the bolt's axis within half the hole's diameter, or the
//      bolt's when none is given, plus half its longer slot: the connections drill a member on its own and bolt
//      through the hole). A part joined by a union to a part the group lists counts as listed (the union makes
//      them one part). A round bar whose axis is the shaft's line, within kCheckTouch where the shaft runs in it,
//      is the rod whose threaded end and nuts the group stands for, and no ply.
//      - Unlisted: a part of the connection that is no ply and that the shaft runs through by more than
//        kCheckShaftInside, sharing material with a ply or bearing on one within kCheckNear (or on such a part,
//        taken in turn from the plies outward), is a finding: the host drills no hole there, yet the bolt clamps
//        it. A part the shaft reaches only past a gap lies where the bolt's nut and thread end, which the model
//        does not place (the shaft is the bolt's length centred on its point), and is not measured, unless the gap
//        from a ply to it is one a rule below places between plies on purpose (taking the part as a ply): the bolt
//        clamps across that gap (a strut end's angle standing off the purlin's web by the strut's lean, its row
//        listing the strut alone, runs through the web undrilled).
//      - Plies: a ply whose material along the shaft comes within kCheckNear of no other ply's (nor of an
//        unlisted part's) bears on nothing: a finding, with the nearest other ply and the gap, unless a rule
//        below says the connection places that gap on purpose. A part's own walls (both sides of a C) do not bear
//        on each other; a ply bearing on another ply is enough (two pairs apart along one shaft are not measured).
//    - Unions (model_check_union.h): two parts that a union of the request joins are one part to the host, so the
//      clash rule leaves them; measured against each other on their own solids (without what unions join to
//      them), they may share material where one ends in the other (an end plate laid flush over a strut's end,
//      a tee's stem in its flange, an angle's legs drawn to the heel). Where each runs through the other (across
//      a wall of the shared material no more than twice its depth plus kCheckClash thick, one part's material
//      ends within it and the other's goes on past it by more than kCheckClash on both sides, each way round)
//      deeper than kCheckClash, the part is through its partner, beyond the seam: a finding (an unfitted strut
//      end through its own end plate), unless a rule below allows it.
//    - Holding together (model_check_bearing.h), for what the request made or changed:
//      - Two parts that a union of the request joins touch, wherever it joins them: their own solids lie within
//        kCheckTouch of each other (an end plate flush over a strut's fitted end, a channel cleat straddling a
//        cladding strut's end, the purlin strut's backing angle beside its strut). The finding ("union") says "at an
//        end" where the part lies at an end of its partner (along the partner's axis the shorter, across its section
//        and within kCheckEndReach of one of its ends). Round bars (ropes joined by end fittings the host does not
//        model) are not measured so; the eaves restraint joint's STRUT and the CLEATs it joins are measured wherever
//        the union joins them, at the strut's ends and away from them alike. An end plate 3 off its strut's end, a
//        cladding strut set 50 along its rails off the cleats over its ends, a plate joined half way along a strut 25
//        off it, is a finding, unless a rule below names where the connection sets the two apart.
//      - A part the request made that a union alone holds (no group of bolts lists it, no weld joins it) bears on
//        a part the request bolts its partner to there, within kCheckNear: where a group of bolts the request made
//        or changed (not of holes only) lists the partner and a member the request was made to connect (or its twin)
//        and one of its shafts passes within one bolt diameter of the part, the part lies within kCheckNear of a
//        part that group lists, of such a member, or of another part the request made (a stiffener drilled for the
//        bolt between them); else a finding ("apart"). The purlin strut's backing plate, joined to the strut and
//        listed by no bolt, lies on the purlin's web: 10 off the web it bears on nothing but the strut.
//      - The purlin strut's backing angle (a part named BACKING PLATE the request made, that a union alone holds to
//        a part named STRUT) lies beside the strut, sharing material with it only at the seam across the strut's
//        end: shared material deeper than kCheckTouch reaching further than kCheckEndReach from both of the strut's
//        ends along its axis is a finding ("into"): the angle set out without its thickness, its long leg over the
//        XQS strut's 1.5 flange, or moved 10 along the strut into it. Its long leg (its piece reaching furthest
//        along the strut) lies on the strut's side, within kCheckTouch: the angle set out further from the side (by
//        its thickness, by 10), which slides it along the purlin's web with its short leg still across the strut's
//        end, is a finding ("union").
//      - No two bolts of the groups the request made or changed (not groups of holes only) stand on one spot: their
//        axes the same way within 0.01, their lines within half the thinner bolt's diameter of each other and their
//        shafts overlapping along them by more than kCheckShaftInside. The host would drill one hole twice ("bolt").
//        Nor do their holes overlap: two such bolts whose lines lie closer than the sum of their holes' radii,
//        through a part both groups list (its solid with what unions join to it, as the host drills it), whose
//        shafts run inside that part's material together along more than kCheckShaftInside: one ragged hole
//        ("bolt"). Holes in different plies of one union (the eaves stanchion's plate on the column face and its
//        cleat's far leg on the eaves beam, 15 apart across and 74 apart along their axes) share no material.
//    - Turned copy: the same requests run again, in a hostsim of their own, on the model turned 37 degrees about
//      the global z through the global origin and moved 12000, -7000 in plan (model_motion.h: everything the
//      model holds in global coordinates; the requests' up directions and reference points; request attributes
//      NAME_x, NAME_y, NAME_z, which hold a global point). What each request made, turned back, is what the
//      original made, object by object in the order made: parts of the same profile and name whose solids agree
//      (every corner of each within kCheckTurnedPoint of the other, so a plate drawn from its other face is the
//      same plate); bolt groups of the same standard, diameter and length through the same parts, their bolts
//      within kCheckTurnedPoint and their axis the same; welds between the same parts, their lines within
//      kCheckTurnedPoint; fittings and line cuts in the same plane; the same sub-joints and points. The same
//      objects are changed, the same messages logged and the hostsim ends with the same status. A run changed an
//      object it found in the model when the object differs afterwards by more than kCheckSameShape: a point, an
//      offset or a bolt by more than that, a fitting's plane by more than that at any of its points or over the
//      part's reach (the farthest two of its points), a bolt axis over the bolt's length (a joint run again over
//      what it made, computing the same places afresh, changes nothing, on the model or on its turned copy).
//    Every finding is named by the request's number among the model's requests, as the run was given it
//    (`--request 4`: "request 4"; a request of one's own: "request 1").
//    Clashes allowed by rule (model_check_allowances.cpp, one table; the rules by family of joints in
//    model_check_allowances_<family>.cpp): where a connection places two parts so on
//    purpose (the firm's placement, which its drawings rely on) and rolled steel takes it, which hostsim's square
//    catalogue sections cannot show, the contact is
//    printed as "check: request K: allowed: <rule>: <the clash, with its depth and where>" and fails nothing.
//    A rule never excuses a part laid through another by hostsim's own reading of a position code (that reading
//    is mended instead). Each rule states where the connection places the part and tests it, not only how deep the
//    shared material is (a wall crossed right through measures its own thickness however far the part stands off):
//    the line its row sets, the side its code gives, the member and the kind of part it names, the end it speaks of.
//    "Laid together": a bolt group goes through both, or a bolt group through one and a group of holes through the
//    other lie on one axis, within their holes and slots; or one was made by the joint that connects the other; or
//    one joint connects both. The rules, in the order they are tried:
//    - Z sections of one depth lap on one line, one turned over on the other: two Z sections (type 15) laid
//      together whose depths differ by at most kCheckLapDepth, their axes on one line within kCheckLapInLine where
//      they lap (up and across), the y and z axes of one opposite the other's (parting as little as the nesting rule
//      lets axes part), sharing no more than the thicker wall (two purlins lapped over a rafter, one drawn "UN"
//      where the other is "OB"). Rolled Z sections of one depth are made to lap so, the turned one's wider flange
//      over the other's narrower one, web on web; the square catalogue sections, drawn on one outline, share their
//      webs and flanges. The same way up, set off the line, or lapped by no joint, stays a clash.
//    - Z sections nest web on web: two Z sections laid together (a sleeve on its purlins), running the same way
//      (their x axes, and their z axes, part by at most kCheckClash over the length of the shared material along
//      the first part's axis: a purlin drawn a hundredth of a degree off its neighbour's line still nests), at one
//      height (where they lap their axes part up the first one's depth by at most kCheckLapInLine: the sleeve on its
//      purlins' line as its row sets it), every corner of the shared material in the slab across both webs within
//      kCheckClash (each web's slab being the z range of its piece that reaches furthest up the section), no deeper
//      than the thinner web. Rolled Z sections splay their flanges so one nests in the other; a web set beside the
//      other runs through its flange and stays a clash, as flanges in flanges do, and a sleeve standing higher or
//      lower than its purlins' line.
//    - A Z sleeve turned over on its purlins takes their flange in its lip at the toe: two Z sections laid
//      together, one turned over on the other (their y axes opposite), at one height (within kCheckLapInLine) with
//      their webs one in the other (their axes part across by at most half the difference of the walls, and
//      kCheckLapInLine: the sleeve joint's "HI" sleeve at its row's offsets less half the difference of the walls),
//      every corner of the shared material in the wall of a flange of one and in the lip at the toe of the other's
//      flange (across, within its wall of the toe), no deeper than the thinner wall: where the turned sleeve's
//      flange is the narrower of the two lying together, its lip stands in the purlin's flange near its toe.
//    - Cold-rolled sections lapped along one line share a wall: two of the firm's cold-rolled sections (types 15
//      to 18, 23, 26) laid together, of one depth (within kCheckLapDepth), the same way up, their axes parallel
//      (within 0.1 mm over 10 m) at one height (within kCheckLapInLine) and parting across by half their two walls
//      (within kCheckLapInLine: the sleeve's web back to back on the purlin's, as the purlin cleat joint's row sets a
//      sleeve of the purlin's own section), sharing no more than the thinner wall: flanges lie in flanges and a web
//      crosses the other's flange. Rolled sections splay and nest there. The same section on the purlin's own line,
//      one set off by more or less than its wall, or one turned over beside it, stays a clash.
//    - A sleeve deeper than its purlins reaches past their flanges: a cold-rolled section made by a joint, laid
//      together with a shallower one (a secondary of that joint, or fastened to it) along one line, at its height
//      (within kCheckLapInLine) with its web on the purlin's (across by no more than half their two walls and
//      kCheckLapInLine), whose contact with the primary of that joint or the primary's twin (item 6: the rafters
//      the purlins rest on, a back-to-back pair) lies wholly beyond the purlin's depth and within its own, no deeper than its wall nor half the difference of the depths:
//      set on its purlins' axis it reaches half the difference past their underside into the rafter. A sleeve set
//      lower or higher, reaching into another member, or a rafter reaching up beside the purlin's depth, stays a
//      clash.
//    - A cleat set out from the purlin's web takes the sleeve's or stub's wall on it: a part named "CLEAT" and one
//      named "SLEEVE" or "STUB" fastened to it (by a bolt group, or holes on one axis), and a cold-rolled purlin
//      fastened to the cleat whose web the cleat stands against (its material, across the web, beginning at the
//      web's face within kCheckTouch); every corner of the shared material lies between that face and the wall's
//      thickness (byte 32) out from it on the cleat's side, no deeper than that wall: the purlin joints set the cleat
//      out from the purlin's web alone, and the stub's wall lies on that web. A wall standing off the web, a cleat
//      standing off it or in it, stays a clash.
//    - A cleat on an upside-down Z crosses its lower flange: a part named "CLEAT" and a Z section fastened to it,
//      the Z upside down (its y against the up direction of the joint that made the cleat), the cleat against its web
//      (as above), every corner of the shared material in the wall of the Z's lower flange (the one at its own +y),
//      no deeper than that wall: the sleeve joint sets the cleat of a Z drawn upside down on the side of the web its
//      lower flange then points to. A Z right way up, a cleat off the web or in it, or a contact in the web or the
//      upper flange, stays a clash.
//    - A part run out of a lipped C from a cleat on its web crosses its lip: a part made by a joint that did not
//      make the lipped C (types 16 to 18), hanging from it through a cleat bolted to it whose line (both its points)
//      lies on the C's material at its depth plus its lip, less 83, up from its underside (within kCheckLapInLine):
//      the cleat itself, a part a union joins to it reaching 40 above its line (within kCheckLapInLine), or a part
//      bolted to it reaching no higher than the cleat; it runs out of the section past its toes (beyond them by
//      more than the wall), every corner of the shared material in the wall of the top lip, no deeper than that
//      wall. The level eaves strut's cleat stands higher on a longer lip and its plate reaches 40 above the cleat's
//      line, the strut's top edge as high: on a lipped C whose lip is longer than 21.5 both run out across the top
//      lip's end. A cleat set higher or lower or off the web, a plate or strut set higher, a part stopping in the
//      lip or running out across the web, stays a clash.
//    - A stay cleat centred the lip's length up a lipped C's web hangs past its underside: a part named STAY CLEAT,
//      made by the joint whose primary is the lipped C (types 16 to 18) and fastened to it, its line along the C's
//      depth with its middle on a face of the web (within kCheckTouch across, the cleat's material beginning at that
//      face) and half the C's depth less its lip (byte 40) from its axis (within kCheckLapInLine) on its lower side
//      (against the up direction of the joint that made it), the line's end on that side reaching into that
//      flange's wall or past it; every corner of the shared material in the wall of that flange, no deeper than the
//      wall. The sleeve joint lands its stays on a lipped C rafter on stay cleats centred there (half its measured
//      depth less byte 40 below its axis, with no half depth of a landing on a lipped C), so a cleat longer than
//      twice the lip (60 on a 24 lip) reaches past the underside and the one on the web's inner face crosses the
//      lower flange. A cleat set higher or lower, off the web, at the upper flange, of another name or made by a
//      joint of another member, stays a clash.
//    - A strut's end runs past its end bolt unsnipped: one of the two is an angle (type 2, not named STAY) of a
//      profile the eaves strut macro runs on past its end bolts (QELM-RON-AL and QELM-RON-JAL 25, QELM-RON-HL 20),
//      at least ten times as long as its wider leg, with no fitting; at one of its ends it runs past its outermost
//      bolt there (any bolt group through it) by that run-on, which its position's offset gives that end (both within
//      kCheckLapInLine), that bolt's group lists the other part or a part fastened to it, and every corner of the
//      shared material lies, along its axis, beyond that bolt or at most two diameters in from it, no deeper than
//      the thicker of the two (an eaves strut is set out from its end bolts and run on 20 or 25 at each end with its
//      legs square; crossing a cleat's leg at a slant its corner meets it a little in from the bolt; a detailer
//      snips the corners where they meet the cleat or member, which the model does not draw). A strut running on
//      further or less far past its bolt (its offset changed with it or not), crossing a part it is not bolted to,
//      or meeting it further in, stays a clash.
//    - Strut ends reach through the walls they are fitted at: a part named STRUT with a fitting, or a part a union
//      joins to it (its end angle or plate), runs into another part where every corner of the shared material lies
//      within kCheckEndReach of one of the strut's fitting planes, no deeper than the thickest of the parts there,
//      and the plane is fitted at a face of the other part, of a part bolted to it, or of a part bolted to the strut
//      or what a union joins to it (the purlin's web, the backing plate on it; no strut, nor the end angle or plate a
//      union joins to one): where the strut's axis meets the plane lies on that part's material (within
//      kCheckTouch), and the line through that point along the plane's normal leaves or enters the material, at an
//      end of the stretch it runs in it, where the strut's fitted end crosses a face of the part square to the line
//      within kCheckStrutLean (the strut's corners on the plane on both sides of it, or on it, within kCheckTouch),
//      or no further from the point than the purlin's wall (the thinnest wall of a cold-rolled section among those
//      parts) and kCheckTouch. A strut starting at the purlin (its origin at that end) whose fitting a strut end joint
//      (230000024) made that was given an extra part (a part its bolt groups list that is neither its primary nor a
//      secondary, nor made by it) is fitted at that part's face: the point lies where the stretch of the part's
//      material that the line through it runs in, away from the strut's body, begins (within kCheckTouch), or inside
//      the part a purlin's wall short of its far face (within kCheckTouch); the plate's thickness deeper, on the
//      web's face behind it, is not. The strut end joint fits a strut starting at a purlin square to the joint at the
//      purlin's face on the web's back, or the backing plate's, from whichever side it comes (a strut coming from
//      the web's front onto a backing plate on its back ends the plate's thickness past the web's front face, 1.4 short
//      of the plate's far face), and a strut ending there where its axis pierces the purlin; rolled struts are
//      notched where they pass a web and plate. The joint lays the end angle or plate on the strut's end: a part a
//      union joins to a fitted strut, on either side of the contact, takes it only where both points of its line
//      lie where the strut reaches furthest along its axis (the least or the most of its extent, within
//      kCheckLapInLine). A strut fitted off every face it meets (3, 6 or 10 past a backing plate's face, 10 short of
//      it, or 10 past it into the other strut's end), or an end angle or plate laid off its strut's end (past it,
//      through the web), stays a clash.
//    - Clamp plates lie on the side their depth code gives: a part named CLAMP PLATE drawn on two points, made by a
//      joint whose primary (its purlin) gives its depth code (1 within 10 of 175 deep, else 2), the middle of its
//      line on that purlin's material (within kCheckTouch), runs no deeper than its own thickness into the purlin or
//      into a part that comes within that thickness of the middle of its line (the tie or strut cleat behind it).
//      The tie clamp joint draws the line on the face of the purlin's web and takes the depth code from the
//      purlin's depth alone, so where the tie comes from the other side the plate lies through the wall. A plate
//      of the other code, or whose line stands off the purlin, stays a clash.
//    - Column cleats reach their edge distance past the rail face: a part named CLEAT whose position sets its line
//      back by its two edge distances (start offset -e1, end offset e2, both above 0 and unequal), or a part a union
//      joins to it (the strut), comes across a cold-rolled rail (at 45 degrees or more) and runs through one wall of
//      it (no deeper than that wall) where every corner of the shared material lies within the difference of the
//      edge distances (and kCheckTouch) of one of the cleat's end faces. The side-rail cladding sets a column
//      cleat's points back from the rail's face by one end's edge distance and gives its line's start the first
//      edge distance and its end the second, also where it turned the line: the end at the rail then reaches the
//      difference of the two past the face. A cleat of other offsets, at a part that is no cold-rolled rail, or
//      reaching further, stays a clash.
//    - Rod end cleats lie in their strut's plane: an angle (type 2) that a union joins to a round bar (type 6), or
//      the bar with it, runs into a part that a bolt group lists with the bar, all of the shared material in the
//      angle and less deep than the angle's leg by kCheckTouch (the leg dips at its edge; a leg lying in the
//      flange measures its whole thickness). The strut run rods lay the cleat at the rafter's top in the plane of
//      the strut they run from, which leans against the rafter where the purlins it spans differ in depth: the far
//      edge of a leg dips into the flange (1.1 to 1.5 mm with four or five runs in a bay).
//    - A part along the eaves beam's web, reaching past its depth, crosses its flanges: the other is the firm's
//      eaves beam (type 27), the part runs along it (within 45 degrees) against a face of its web (between the
//      flanges its material, across the web, begins at that face within kCheckTouch), every corner of the shared
//      material lies in its top or bottom flange, no deeper than its wall, and the part reaches beyond that
//      flange's outer face (the eaves stiffener, a channel whose flanges go over the top flange and under the
//      bottom one, laid on the web as on a plain section: the top flange runs from the web over the open side, and
//      the bottom flange reaches behind the set-in web). Or on a packer against the web: a part named PLATE that
//      a group of bolts lists with the part and the beam lies against a face of the web, and the part's material
//      between the flanges begins at the packer's far face within kCheckTouch (the eaves restraint on countersunk
//      eaves bolts with the stiffener option lays web, packer, stiffener, cleat). A part standing off the web or the
//      packer, or in the web, stays a clash.
//    - A part drawn to a thin-walled member's face crosses its walls there (ends are not snipped): a part made by
//      the eaves restraint joint (230000178) or the packed cleat joint (230000106) comes across a thin-walled
//      member it did not make (a cold-rolled section of types 15 to 18, 23 or 26, or an eaves member of type 22 or
//      27; their axes at 45 degrees or more), one of its points lies on the member's material (within kCheckTouch),
//      and every corner of the shared material lies, along the member, within the part's wider side of that point,
//      no deeper than the member's wall (byte 32); the packed cleat stands on its joint's primary (bolted to it, or
//      lying on it within kCheckTouch and welded to it or bolted, through the member, with that joint's cleat
//      welded to it, its line where that cleat's lies along the member and up its depth, either end first, within
//      kCheckLapInLine) with every corner in a flange of the member (or the lip at its toe) whose outer face the
//      cleat's line crosses, and its point lies on the member's material or, the cleat against a face of the
//      member's web, on the primary's. The restraint joint draws its struts and cleats to a face of the member they
//      restrain and sets them by their codes and offsets, the end or a leg running on across the walls; the packed
//      cleat is set out along the purlin's depth from the primary's flange tips, one way or the other as its
//      measuring plane is turned, and its foot runs past the purlin's flange on that side; with cleats on both
//      sides the joint welds one and sets the other out at the same place on the web's other face; at a flange
//      face it draws the cleat on that face, the member's end fitted a gap short of it, the leg down the web across
//      the member's flange. The firm snips or notches them there, the model draws them whole. A restraint strut
//      narrower than a cleat a union joins it to whose own material lies on the member (a Ternik strut on its KIJ
//      cleat) lies where the joint sets it from that cleat: its points on the cleat's line along the member (within
//      kCheckTouch), its box along the member the cleat's thickness in from one face of the cleat's (within
//      kCheckLapInLine: the cleat's in-plane offset the back mark less half its width, the strut's depth offset that
//      less the cleat's thickness), its middle off the cleat's line toward the strut's own -z (the depth offset
//      positive, as the samples' tables give it). A part of another joint, a packed cleat standing off its primary
//      (by a plate's thickness or more), one beside the welded cleat set up or along the member off it (by a
//      packer's 6, by 10), one whose line stands off the member's face or within its walls, or such a strut with its
//      depth offset's sign turned or its cleat 10 off its back mark, stays a clash.
//    - A restraint strut drawn to its cleat off a thin-walled member's face crosses its walls there: a part named
//      STRUT made by the eaves restraint joint (230000178) comes across a thin-walled member it did not make (their
//      axes at 45 degrees or more), no deeper than the member's wall; a cleat of the same run is joined to it by a
//      union; the face is the member's web face at which the packing the run bolted with the strut and the member
//      begins (an eaves stiffener or packer), or, without packing, the cleat (within kCheckTouch, lying wholly on
//      that side); one of the strut's points lies, along the member, on the cleat's line (within kCheckTouch) and
//      off that face on the cleat's side by the packing's thickness, or that and the shift of its end (15 at the
//      joint's primary, the eaves member; 10 at its secondary, the purlin: the sample restraint tables' third end
//      value less that end's offset, which types 7 and 8 add on a lipped section's far face, where the strut enters
//      its open side: then every corner of the shared material lies in a lip's wall, up the section within the lip's
//      length of its top or bottom and across it within the wall of a toe), within kCheckTouch; every corner of the
//      shared material lies, along the member, within the strut's wider side of that point; a strut narrower than
//      its cleat lies where that cleat sets it (as in the rule above). The joint lays its cleat on the packing and draws the strut from the cleat's line, so the strut's leg crosses the
//      lip or flange at the member's open side as it does from the web's face; the firm snips it, the model draws it
//      whole. A strut moved along the member off its cleat's line, off the face by another distance, off by the
//      shift but crossing the web or a flange (one drawn to the face and moved 10 out), or on the web's other side,
//      stays a clash.
//    - A member the run fitted at one end runs into the member it was drawn to at the other: a part named STRUT
//      that no joint made, with a fitting, comes across a thin-walled member (as above), the end of its axis
//      inside the member's outline, every corner of the shared material further than kCheckEndReach from each of
//      its fitting planes, no deeper than the member's wall: the strut end joint fits the end of a strut the model
//      holds at the purlin it was run for; the other end stays as the model drew it, on the line of the purlin it
//      runs to, until that purlin's joint fits it there.
//    - A plate cleat's upright leg crosses the flange of a rising or falling primary by the slope: an angle named
//      PLATE made by the plate cleat joint (230000025, 230000026) runs into that joint's primary (an I section);
//      its line's two points lie on a face of the primary's web (within kCheckTouch across it), its material wholly
//      on that side; its bolt groups go through two members no joint made (the pair), which lie on that side of the
//      web, the line on the level of the top or bottom face of both (within kCheckTouch) and its middle as far from
//      the one member's axis as from the other's (within kCheckLapInLine); every corner of the shared material lies
//      in a flange of the primary (from its inner to its outer face, within kCheckTouch), no deeper than half the
//      plate's length times the tangent of the angle between its line and the primary's axis, and kCheckTouch. The
//      plate cleat joints lay the top and bottom plates square to a pair standing plumb, their lines on the web's
//      face at the pair's top and bottom, the upright leg up or down the web as high as the plate is wide; on a
//      primary rising or falling under the pair its flange falls toward one end of the leg, which runs into it by
//      the slope (2.9 mm at 9 degrees, 5.5 at 15 on a UB305 under 205 pairs). A plate standing higher or lower, off
//      the web or off the middle of its pair, on the web's other face, or in the flange of a level primary, stays
//      a clash.
//    - A packed cleat longer than its purlin is deep crosses the flange on its side: a part named CLEAT made by the
//      packed cleat joint 230000110 runs into a thin-walled secondary of that joint that a bolt group fastens to it; it
//      is fastened to the joint's primary and touches it (within kCheckTouch); its line runs along the member's depth
//      (within kCheckClash over its length) on a face of the member's web or 25 out from it (the joint's side offset of
//      a "HALV-" purlin's cleat), within kCheckTouch across, its material wholly beyond the line away from the web; the
//      middle of its line lies at the middle of its bolts through the member (within kCheckLapInLine up the member's
//      depth), which lies 100 up from the member's underside (within kCheckLapInLine: the sleeve row's columns 10 and
//      12, 70 / 2 + 65 in every row of the samples' table, the reference height of the cleat's bolts; the member's axis
//      on their 200-deep purlins), and the line crosses the outer face of a flange in whose wall (or the lip at its
//      toe) every corner of the shared material lies, no deeper than the member's wall. The joint stands the cleat of a
//      "PLY-" or "HALV-" purlin as long as its parameters say, centred on its bolts; longer than the purlin's clear
//      depth it runs across the flange on its side (a Z's upper flange on one side of the web, its lower one on the
//      other), which the firm notches. A cleat standing off the web or the primary, higher or lower than its bolts'
//      middle, moved with its bolts and packers up or down the member (by a packer's 6, by 10), or in the web, stays a
//      clash.
//    - A welded packed cleat on a flange face leans into it by its secondary's lean: a part named CLEAT made by the
//      packed cleat joint 230000106 runs into that joint's primary (an I section), welded to it or lying where the
//      joint's cleat welded to it lies (as above); every corner of the shared material lies in one of the primary's
//      flanges (from its inner to its outer face, within kCheckTouch); a secondary of the joint meets that flange's
//      face (its axis at 45 degrees or less to the face's normal); both points of the cleat's line lie, along that
//      secondary's axis, where the axis meets the face's plane (within kCheckLapInLine), and on a face of the
//      secondary's web (within kCheckTouch), the cleat's material beginning at that face; the line's two ends lie,
//      up the secondary's depth from its axis (within kCheckLapInLine, in either order), where the joint puts an
//      angle cleat's ends: from the bolts' reference height (the sleeve row's half bolt spacing and first row's
//      height, 70 / 2 + 65 in the samples' table, less half the secondary's depth) up by half the bolt spacing and
//      the bolts' end distance (70 / 2 + 22, the joint's own where the user gives none) and down by the rest of the
//      cleat's length (the parameter record's double at byte 584; unset: as far as up), the other way where the
//      record reverses the cleat (its int at byte 40 is 1); no deeper than the line's furthest reach up the
//      secondary's depth from the axis times the tangent of the secondary's lean, and kCheckTouch. The joint sets
//      the cleat out where the secondary's axis meets the flange's face (half the primary's depth back along the
//      axis from the primary's middle), square to the secondary; on a secondary leaning against the face (the joint
//      accepts half a degree) the cleat touches the face at the axis and its end up the secondary's depth runs into
//      the flange by the lean (a 300 cleat on a 200-deep post reaches 57 from the axis one way and 243 the other;
//      leaning 0.45 degree, that end runs 1.9 mm in). A cleat set higher into the flange (by a packer's 6, by 10),
//      slid along its line (by its leg's 10 either way, by 1), off the web or in it, laid through the web from its
//      other face, of another joint or not welded, a tee cleat, or one on a secondary square to the face, stays a
//      clash.
//    - A rail the web cleat joint cut back no further than its table allows runs into the primary's flanges: a
//      cold-rolled rail runs into the primary (an I section) of a web cleat joint (230000109) whose secondary it is,
//      that joint's part named CLEAT fastened to both; the rail crosses the primary (their axes at 45 degrees or more);
//      a fitting of the rail square to it stands between the web's face and the flanges' tips (where the rail's axis
//      meets it, further from the web's middle than half the web and nearer than half the flange), 60 from the web's
//      face on the rail's side along the rail's axis (within kCheckLapInLine: the largest cutback of the samples'
//      sleeve rows, their column 20, the same in each row); the rail's material reaches past the inner faces of both
//      flanges; every corner of the shared material lies in a flange's wall (within kCheckTouch) and between the
//      fitting's plane and the flanges' tips (within kCheckTouch), no deeper than the rail's wall. The joint cuts the
//      rail back from the primary's face by half the flange's outstand and 5, past the tips, but no further than the
//      largest cutback its sleeve row allows (column 20, said on the console); a rail deeper than the primary's clear
//      depth then runs into both flanges from its end to their tips, which the firm copes. The rail's place across and
//      up is the model's and its end the table's, held as the samples' rows give it: a rail reaching into one flange
//      only, fitted nearer the web or further from it than that cutback (by the cleat's 4, by 10), not fitted between
//      the web and the tips, of another joint, or not fastened to that joint's cleat on the primary, stays a clash.
//    - A cleat or stay set out from the purlin's web takes the web of a wider sleeve centred on the purlin: a part
//      named SLEEVE, a cold-rolled section of the purlin's type deeper and wider (byte 24) than the purlin, and a part
//      named CLEAT or STAY fastened to it and standing against the web of a cold-rolled purlin it is fastened to (as
//      above); the sleeve runs along that purlin the same way up, at its height (within kCheckLapInLine) and centred
//      on it (its axis across from the purlin's by no more than half the difference of the walls, and
//      kCheckLapInLine); every corner of the shared material lies on the part's side of the web's face, no further
//      out than half the difference of the widths and that offset, no deeper than the sleeve's wall: the purlin
//      cleat joint centres the sleeve on the purlin (its row's depth offset less half the difference of the walls
//      for the purlin whose row it adjusts) and sets the cleat and the stays out from the purlin's web alone, so a
//      B20520 sleeve (70 wide) on B20016 purlins (65 wide) stands 0.5 (0.7 on one purlin) off their web, in the
//      cleat's and the stays' legs. A sleeve moved across, a part off the web, or one of another name, stays a
//      clash.
//    - A stay cleat on its member's web crosses the web of a neighbour facing the same way on the member's back: a
//      part named STAY CLEAT made by the joint whose primary is a cold-rolled member and fastened to it, against
//      that member's web (as above) on the side the other part lies; the other a section of the member's type
//      running along it, the same way up and facing the same way (y and z axes alike), at its height and set across
//      by the member's width (byte 24; both within kCheckLapInLine), so that the toes of one lie on the other's web;
//      every corner of the shared material in that section's web, no deeper than its wall; a bolt group through the
//      cleat and the member holds, for every part named STAY CLEAT it lists, a bolt at the middle of that cleat's
//      line (along it, within kCheckTouch). The stay cleat detail sets a cleat on each face of a member without a
//      twin, its leg square to the web, its line centred on the one bolt it puts through both cleats and the
//      member, and a neighbour facing the same way is no twin (item 6). A neighbour set further off, one turned to
//      face the member, a cleat off the web, a cleat moved along its line (alone, or with its bolt, the other cleat
//      then off it), or one of another name, stays a clash.
//    - A notched end on a sloping support meets its top lip below the notch on the low side: a joint's primary (the
//      support) and one of its secondaries (the member), both cold-rolled, the support's axis sloping against the
//      member's y; at an end of the member that carries the notched end's record ("Point0TopNotchDepth" and
//      "Point0TopNotchLen" at the end nearer its origin, "Point1..." at the other), every corner of the shared
//      material lies within the notch's length of that end, below the notch's bottom (the member's top less the
//      depth) by no more than the slope over the member's width (byte 24), and within the support's lip (byte 40)
//      of its top, no deeper than the thinner wall. The notched end joints cut the notch square to the member, to
//      the joint's depth (25 unless given), and a support rising or falling along its length drops its lip across
//      the member's width on its low side. A notch cut shallower than its record, a contact at the other end, or a
//      level support, stays a clash.
//    - A rafter stay leaning from its landing low on the rafter to the purlin at its given reach crosses the
//      connection's cleat or rafter between its bolts: a part named STAY made by a joint, bolted at both ends on its
//      own line (bolts of its groups within kCheckLapInLine of the line through its two points, the outermost two at
//      least a bolt's diameter apart), the other part that joint's primary or a part named CLEAT the same joint
//      made, every corner of the shared material along the stay's line between those two bolts, no deeper than the
//      stay's wall; of the stay's two points, the one farther from the primary's axis (its purlin end) lies at the
//      reach the joint was given (its parameter record's double at byte 368, or its "default" set's) from the point
//      of a secondary's axis nearest the primary's axis, along that secondary, within kCheckTouch, for a secondary
//      of the joint the stay is bolted to; the other (its landing end) lies on the other side of the primary's
//      axis, up the primary's depth, within half that depth. The purlin cleat, rafter cleat and sleeve joints run
//      the stay from the landing they make below the rafter's axis (a stay cleat or welded plate on an I section's
//      lower flange, a stay plate, angle or stay cleat on a lipped C's web below its middle) to the purlin at the
//      reach given at byte 368 (in place of the stay row's), and a reach given short of the cleat's or the flange's
//      end (100 to 130 from the rafter's centre on an L150*90 cleat or an IPE300) takes its leg through them; a
//      joint keeps the parameter record it was run with (item 3). A stay moved off its bolts' line, a stay ending
//      nearer the rafter's centre or farther out than its reach (its bolt with it), a stay at its row's reach (none
//      given), a stay landed above the rafter's axis (its landing under the upper flange) or below the rafter, a
//      contact beyond its bolted ends, or a cleat of another name or joint, stays a clash.
//    Gaps between plies allowed by rule (model_check_plies.cpp), where a connection sets a ply out across a gap
//    on purpose, printed as "allowed: <rule>" with the gap:
//    - An eaves cleat stands off its eaves member where the eaves joints set it out: one ply a part named CLEAT,
//      the other the firm's eaves beam (type 27) or a lipped C (types 16 to 18); the bolt square to the member's
//      web (its z) or to its flanges (its y, the gap on its -y side: the bottom flange); the gap the set-out's
//      within kCheckTouch: on the eaves beam 23 from the box's -z face less the web's inset (byte 48) and
//      thickness (the eaves stanchion's and the counter-formed strut's cleat at zmin + 23); on a lipped C across
//      the web 3 less the web's thickness (the cleat 3 off its outer face), 8 less it (counter-formed, the
//      stanchion joint's 5 more) or 5 (the counter-formed strut's cleat, 5 off its inner face), across the bottom
//      flange the lip (byte 80: the cleat on the lips' ends).
//    - The counter-formed eaves strut's cleat lies over a lipped C's lip at its flange bolt: one ply a part named CLEAT
//      that the eaves strut macro (230000016) made, the other a lipped C (types 16 to 18); the cleat's line 5 off the
//      C's web's inner face across the C (its z, within kCheckTouch); the bolt square to the C's flanges (its y), its
//      axis across the C in the wall of the lip at the toe (its +z face, within kCheckTouch); the gap's lower end at
//      the lip's length (byte 80) above the C's underside and its upper end the wall (byte 32) above that, within
//      kCheckTouch. The eaves strut macro lays that cleat on the lips' ends and the wall, 5 off the web, and bolts it
//      to the bottom flange 58 across its line, the offset a 70 flange takes; on a narrower flange (the B20016's 65)
//      the bolt's axis runs in the lip, whose end is the C's nearest material along it. A cleat another joint made (the
//      eaves stanchion joint's of the same angle, whose flange bolts come to lie in the lip's wall when it is set 10
//      further off the web), a cleat set higher or lower, further off the web or nearer it, a cleat at the top lip, or
//      the bolt further in over the flange (the set-out on the lips' ends above), is not this rule.
//    - A packed cleat is set 25 out from a Z purlin's web: one ply a part named CLEAT, the other a Z section
//      (type 15), the bolt square to the Z's web, the gap 25 within kCheckTouch (the packed cleat joint's side
//      offset of its variant 2).
//    - An eaves strut stands off the cleats at its ends where the eaves strut macro sets it out: one ply an angle
//      named CLEAT at least ten times as long as its wider leg (the macro's strut), the other a part named CLEAT,
//      the bolt across the strut (within 0.01) within twice its wider leg of one of its ends, the gap one of the
//      macro's set-outs within kCheckTouch: 5 (the level strut set out onto its 5-thick end plate on the eaves
//      side, which its purlin end lacks), 2.5 (the counter-formed strut on a lipped member bolted 72.5 from the
//      purlin cleat's face, its fin plate at 75), 29 and 32.5 (the counter-formed strut on the eaves beam, 41 from
//      the face on which the 5-thick fin plate is centred and the purlin cleat's 6 leg stands, its own leg 6).
//    - A strut end fitted square to its strut stands off the purlin's face by the strut's lean: one ply a part named
//      STRUT with a fitting square to its axis (within 1e-9), the bolt along that axis or along the axis of another
//      part named STRUT the group lists (within 1e-6), the other a cold-rolled section; the gap's end on the strut
//      lies on that fitting plane and its end on the section on the face square to the section's z there (within
//      kCheckTouch), where the strut's axis meets the fitting plane (within kCheckTouch), the plane leaning against
//      the face by at most kCheckStrutLean. The strut end joint fits each strut square to itself, whichever is
//      listed first: a strut starting at a purlin at the face its axis meets, the angle laid square to the strut on
//      that plane, and a strut ending there where its axis pierces the web; a strut between purlins of different
//      depths leans against the web, so the angle's bolt on one side of the axis stands off the face by the lean
//      over its distance from the axis (1.35 at 45 with a strut leaning 30 in 1000), and so does the end of a
//      partner strut on the web's other face where that angle's bolt passes through it (1.6 on a 145 between 300s
//      a metre either side, the angle 1.9 off on its own side); so, on a roof pitched 9 degrees whose purlins are
//      drawn with their webs upright, does the angle of a strut in the roof's plane (5.5 at its bolts 35 off the
//      axis). On the axis's other side such an end reaches into the web, and at that pitch right through it: there
//      the gap lies between the web's far face and the end's angle beyond it, the web and the gap's end on the
//      strut's side of the fitting plane within kCheckEndReach of it, the end nearer the plane than the web, where
//      the strut's axis meets the plane on a face of that web (1.2 beyond a 1.6 web at 35 off the axis). The other
//      ply may also be the strut end joint's extra part, whose face the joint fits the strut to: a plate the run
//      was given and left as drawn, which the group lists, the group made by a strut end joint (230000024) of which
//      the plate is neither the primary nor a secondary, beside that joint's primary (a cold-rolled section the
//      group lists); the face is the plate's own, square to its thickness, at the gap's end on the plate, and the
//      strut's axis meets the fitting plane on it (within kCheckTouch). A strut end moved along its strut, an
//      angle standing off the strut's end, a strut square to the web standing off it, a bolt along no strut it
//      lists, a plate the run made, the plate moved off the face the strut was fitted to (by its thickness, by 10,
//      either way across the web), or a given part of another kind or of another joint, stays a finding.
//    - The strut end joint's extra part stands off its purlin as the model draws it: the group was made by a strut
//      end joint (230000024), one ply is that joint's primary (the purlin), the other a part the group lists that is
//      neither the primary nor a secondary of that joint (the extra part, a backing plate), neither is among what the
//      run made or changed (fitted, cut or moved), and the gap is no more than half the group's length. The joint is
//      given the extra part and bolts through it and the purlin's web as far off the web as the model draws it, the
//      strut fitted to the plate's face, within its bolts' reach (half their length either side of the bolt). A ply
//      the run made or shaped standing off, parts another joint was given (a flat rafter's twin drawn below its
//      partner, a lap's packer drawn off the other), or a gap past the bolts' reach, stays a finding.
//    Parts a bolt runs through undrilled, allowed by rule (model_check_plies.cpp):
//    - The tie clamp's plate holds its own hole for the tie's end: a part named CLAMP PLATE, the middle of whose
//      line lies on the shaft's line within kCheckTouch, crossed by a group through one part alone (the tie end's
//      bolt through the purlin or rail): the tie clamp joint makes the plate after the tie's bolt and holes and
//      drills it nowhere; the firm's pressed clamp comes punched for the tie (the tie passes it too).
//    Unions allowed by rule (model_check_union.cpp), printed as "allowed: <rule>" with the depth:
//    - A cleat joined over a strut's end crosses its walls: one of the two is shorter than the other along the
//      other's axis and reaches from inside it to that part's end or past it (the end lies within its extent along
//      the axis, within kCheckClash): a cleat or angle welded over a strut's end, laid across it (the strut end
//      joint's angle, whose leg along the strut crosses the strut's other leg) or straddling it out to the member
//      the strut is fitted against (the restraint's eaves cleat, the cladding strut's channel cleat); the firm
//      notches the strut for it, which the model does not draw. The two lie at the seam their joint makes, where
//      the check knows it: the strut end joint's (230000024) angle or plate on a fitted strut, both points of its
//      line where the strut reaches furthest along its axis (within kCheckLapInLine); the restraint joint's
//      (230000178) cleat and strut, which it sets off each other by the cleat's in-plane offset (back mark less half
//      its width) and the strut's depth offset (back mark less half its width less a cleat's thickness): the cleat's
//      leg standing along the strut (its piece reaching furthest along it) crosses the strut's other leg, its outer
//      face the cleat's thickness less half the difference of the two parts' widths in from that leg's toe (across
//      the strut, its z, within kCheckLapInLine; the strut's standing leg is its piece reaching furthest up its y). A cleat set in from the end, clear of it, or off its seam (a restraint
//      cleat set off its back mark, a strut set out with its depth offset turned, an end angle laid past the strut's
//      end), and a strut running on through a plate away from its end, stay findings.
//    Unions of parts apart allowed by rule (model_check_bearing.cpp), printed as "allowed: <rule>" with the gap:
//    - The eaves restraint joins its strut to the cleats it sets it out from: the union was made by the eaves restraint
//      joint (230000178), which made both parts, one is its STRUT and the other a CLEAT, the gap is no wider than the
//      strut's wider leg, and the strut lies where the joint sets it out from the cleat. The joint draws the strut's
//      line from a point of the cleat's line, sets the strut off it by its depth offset and shortens it there by its
//      end offset, so the strut stands beside the cleat (the samples show it 0.8 to 10.0 apart): the strut's line lies
//      the back mark of its table row less half its width less a cleat's thickness (one of the cleats the joint made
//      and joined to it) along the strut's own z from its middle, or, for the strut the joint inverts (types 5 and 6,
//      type 0 with its flag), minus half its width and the back mark (the samples' tables: back mark 30 in every row,
//      31 in the Ternik type 10 row for purlins 200 deep), within kCheckLapInLine; the types that turn the line once
//      more change the offset's sign and a negative side negates it again, turning the strut's z with it. The
//      inverted Mordax strut (100 x 60) stands 30 to 90 off its cleats' line beside their standing legs; where the
//      eaves cleat runs from its hole (the hole past the reference x, on the eaves member drawn the other way from the
//      purlin) the cleat's standing leg lies on the line's other side and the strut, fitted 15 short of the cleat's
//      line, stands 10 off the cleat's 5 thick leg on the member (the samples' type 6 at x 2250); and a point of the
//      strut's line lies on the cleat's line (within kCheckTouch), or off it square to it along the cleat's y by the
//      Mordax types 7 and 8's line shift (the third end value less the end offset: 10 in the samples' table), within
//      kCheckLapInLine; where the cleat's line runs along the strut's z (the cleat that types 4 and 8 lay across the
//      strut's foot on the eaves member's flange) the strut's line meets it at its middle, within kCheckLapInLine. For the rafter restraint's
//      third cleat (a cleat lying on the joint's second secondary, the rafter) the gap is the one its arithmetic gives,
//      within kCheckLapInLine: twice the back mark of the first secondary's section (the samples' restraint tables: 30
//      for TRN-C20016, 28 for TRN-Z20016) less the strut's width, the purlin cleat's thickness (the other cleat a union
//      joins to the strut) and the third cleat's (11.0 in the samples); and a point of the strut's line lies along the
//      third cleat's line at its second point or the rafter restraint's end offset past it (75 or 80 in the samples'
//      table), the row's back mark off it along the cleat's z, each within kCheckLapInLine. Another joint's union, a
//      strut set off its line (its depth offset changed, its sign turned, the strut moved across by a plate's thickness
//      or by 10), a cleat moved 10 along its member, or a third cleat moved by its thickness or 10 across or along the
//      rafter, stays a finding.
//    - A cleat joined across a lipped C strut's open side lies on its lips' plane: a part named CLEAT that a union
//      joins to a part named STRUT of a lipped C section (type 16: web on its -z face, lips toward +z), the cleat's
//      extent along the strut's z starting on the plane of the lips' toes (the C's box face on its +z side, within
//      kCheckTouch), across the strut (its y) within the C's outline, and beside it along its length. The cladding
//      strut macro's cleat pair under an eaves beam stands its heels the strut's width apart, each upright leg on
//      one face of the strut: on the open side that face is the lips' plane, the leg in the opening between the
//      lips, 15 (the lip) off the nearer. A cleat off that plane (by its thickness, by 10, either way), past the C's
//      outline across it, or of another name, stays a finding.
//    - A part joined to its partner through the part between them: a third part that a union joins to one of the
//      two, made by the joint that made the union, lies within kCheckTouch of both, and the part is drawn from that
//      third part's end (a point of its line on a point of the third's line, within kCheckTouch). The eaves
//      stanchion joint draws its angle from the cleat's top to the column's face and the bolted plate down that face
//      from the angle's end, joining both to the cleat: the plate lies 37 from the cleat, on the angle. The plate
//      moved off the angle's end (by its thickness, by 10, either way), or parts no joint made, stay a finding.
//    Allowed by rule, where a connection places something so on purpose (these are not printed):
//    - A round bar (profile type 6: a rope, a rod) whose line, carried on beyond one of its ends by at most
//      kCheckEndFitting, meets the shaft of a bolt through a part it connects counts as near that part: an end
//      fitting that the host does not model (an eye, a shackle) joins them. Wire ropes stop short of their bolts
//      by their end fittings.
//    - A part that a run makes alone, with no part named to connect, is not measured: a plate made at a point.
//    - A bolt group through one part has no head side: its axis is compared with the turned copy's either way.
#pragma once

#include <cstdint>

namespace hostsim {

// Unset markers of the process's records.
constexpr int32_t kUnsetInt = static_cast<int32_t>(0x80000000u);
constexpr double kUnsetDouble = -2147483648.0;

// The handle of the host's current system (section 1).
constexpr int kGlobalSystem = 1;

// ---- Profile record (136 bytes, `ucmdGetProfileData`) ----
constexpr int kProfileRecordSize = 136;
constexpr int kProfTypeOffset = 0;
constexpr int kProfRefLengthOffset = 8;  // the process presets 1000.0; the host leaves it
constexpr int kProfDim1Offset = 16;      // 16, 24, 32, 40, 48: first group
constexpr int kProfDim2Offset = 56;      // 56, 64, 72, 80, 88: second group (element-wise counterpart)
constexpr int kProfDimCount = 10;        // doubles at 16 + 8k, k = 0..9

// Host profile type codes. Dimension meaning per code (byte: meaning); the second group mirrors the first
// unless said otherwise.
enum ProfileType : int {
  kProfUnknown = 0,
  kProfI = 1,        // 16 h, 24 b1 top flange, 32 tw, 40 tf1, 48 r, 64 b2, 80 tf2
  kProfAngle = 2,    // 16 leg along y, 24 leg along z, 32 t of the y-leg, 40 t of the z-leg; the heel (where the
                     // legs meet) on the side of the box where the member's line lies, else at (-h/2, -b/2) (section 2);
                     // a "bent" entry: 16 bent leg, 24 foot, 40 t, 56 end plate, 72 bend angle (section 2)
  kProfSymmetric3 = 3,
  kProfChannel = 4,  // 16 h, 24 b, 32 tw, 40 tf; web on the -z face
  kProfPlate = 5,    // 16 width, 24 = 32 = 40 thickness (PL, PLT, FL, FLT)
  kProfRound = 6,    // 16 = 24 diameter ("D...", rods)
  kProfTube = 7,     // 16 = 24 outer diameter, 32 wall
  kProfBox = 8,      // 16 h, 24 b, 32 tw, 40 tf: closed box
  kProfCSingle = 9,  // C, single flange form: as 16
  kProfTee = 10,     // 16 h, 24 flange b, 32 stem t, 40 flange t
  kProfZ = 15,       // firm Z: 16 h, 24 b1 top (-z), 32 t, 40 c1 top lip, 48 inset, 64 b2 bottom (+z), 72 lip angle
                     // (degrees between flange and lip, 90 = square), 80 c2
  kProfLippedC = 16, // firm lipped C: 16 h, 24 b, 32 t, 40 lip c, 72 lip angle; web on -z, flanges toward +z
  kProfLippedC17 = 17,
  kProfLippedC18 = 18,
  kProfEavesOther = 22,  // plain channel-like upper member
  kProfSigma = 23,   // firm side rail: as 16, 48 web inset (the web's middle quarter stands in by 48, with short links
                     // at 60 degrees to the web out to the face, so the outer flats carry the firm's web lines)
  kProfPurlin26 = 26,  // double-flanged cold-rolled purlin, outline as Z
  kProfEaves = 27,   // firm eaves beam: 32 t; the web stands in by 48 from the box's -z face (its outer face
                     // there); the bottom flange 24, the profile's width, spans the box from the -z face, so it
                     // reaches 48 behind the web, and is plain (the eaves cleats lie on it, 3 off the web's outer
                     // face, and reach past its front edge); the top flange 64 runs from the web's outer face
                     // toward +z with its lip 40 (72 and 80 are not drawn). So -24/2 is the bottom flange's back
                     // edge, from which the firm's flange gauge (60) and back marks are measured
  kProfDetail51 = 51,  // outline as I
};

// The firm's cold-rolled sections: Z, lipped C, sigma rail and the double-flanged purlin.
inline bool cold_rolled(int type) {
  return type == kProfZ || type == kProfLippedC || type == kProfLippedC17 || type == kProfLippedC18 ||
         type == kProfSigma || type == kProfPurlin26;
}

// ---- Part info record (448 bytes, `ucmd_select_part` / `ucmd_modify_part_object`) ----
constexpr int kPartInfoSize = 448;
namespace part_info {
constexpr int kId = 0, kObjType = 4, kSysnum = 8;
constexpr int kPartPrefix = 12, kPrefixWidth = 22;
constexpr int kAssemblyPrefix = 34;
constexpr int kPartStart = 56, kAssemblyStart = 60, kPositionNo = 64;
constexpr int kName = 68, kNameWidth = 22;
constexpr int kProfile = 90, kProfileWidth = 62;
constexpr int kMaterial = 152, kMaterialWidth = 22;
constexpr int kFinish = 174, kFinishWidth = 62;
constexpr int kClass = 236;
constexpr int kRefPoint1 = 240, kRefPoint2 = 244;
constexpr int kReferencePointBase = 1 << 30;  // section 5: ids of a part's reference points
constexpr int kOffsets = 248;  // dx1, dy1, dz1, dx2, dy2, dz2
constexpr int kInPlaneCode = 296, kDly = 304, kRotationCode = 312, kDrot = 320, kDepthCode = 328, kDlz = 336;
constexpr int kProfileType = 344;
constexpr int kProfileDims = 352;  // 352..424 mirror profile bytes 16..88, but for 408:
constexpr int kRotationAngle = 408;  // the rotation about the axis in degrees, 0 to 360: (code - 1) × 90 + drot
}  // namespace part_info

// ---- Bolt group info record (2640 bytes, `ucmd_select_screw`) ----
constexpr int kScrewInfoSize = 2640;
namespace screw_info {
constexpr int kId = 0, kType = 4;  // the group's id and the object type 10
constexpr int kStandard = 8, kStandardWidth = 22;
constexpr int kOffsets = 40;  // dx1, dy1, dz1, dx2, dy2, dz2
constexpr int kInPlane = 88, kDly = 96, kRotation = 104, kDrot = 112, kDepth = 120, kDlz = 128;
constexpr int kSlotted = 136, kSlot1 = 152, kSlot2 = 160;
constexpr int kLength = 168, kBoltDiameter = 192, kHoleDiameter = 200, kOtherLength = 208;
constexpr int kThreadIn = 224, kKind = 228, kAssemblyType = 232;  // kKind: the structure code
constexpr int kCount = 236, kPositions = 240;  // 100 x 3 doubles in the group's own system
constexpr int kGroupText = 2580, kGroupTextWidth = 22;
}  // namespace screw_info

// ---- Bolt assembly record (360 bytes, `ucmd_get_screw_ass_by_ass_standard`) ----
namespace bolt_assembly {
constexpr int kSize = 360;
constexpr int kStandard = 0, kStandardWidth = 32;
constexpr int kKind = 32;  // 1 bolt, 2 stud
constexpr int kDiameterCount = 36, kDiameters = 40;  // up to 10 doubles
}  // namespace bolt_assembly

// ---- Point object record (48 bytes, `ucmd_select_qzpoint`) ----
namespace point_object {
constexpr int kSize = 48;
constexpr int kId = 0, kType = 4;  // the point's id and the object type 1
constexpr int kX = 16, kY = 24, kZ = 32;  // the point in the current plane; bytes 8..15 and 40..47 zero
}  // namespace point_object

// ---- Bolt item record (176 bytes, `ucmd_get_screw_item_from_screwdb`) ----
namespace screw_item {
constexpr int kDiameter = 0, kLength = 8, kStandard = 16, kStandardWidth = 26, kTolerance = 48, kHeadHeight = 56;
constexpr int kKind = 64;  // 1 bolt, 2 stud
}  // namespace screw_item

// ---- Part-creation record (9360 bytes, `ucmd_create_beam` and friends) ----
constexpr int kBeamRecordSize = 9360;
namespace beam_rec {
constexpr int kKind = 4;
constexpr int kAssemblyStart = 8980, kAssemblyPrefix = 8984, kAssemblyPrefixWidth = 22;
constexpr int kClass = 9012, kClassWidth = 22;
constexpr int kDlz = 9040, kDepthCode = 9048, kDrot = 9056, kRotationCode = 9064, kDly = 9072, kInPlaneCode = 9080;
constexpr int kDz2 = 9088, kDy2 = 9096, kDx2 = 9104, kDz1 = 9112, kDy1 = 9120, kDx1 = 9128;
constexpr int kFinish = 9144, kFinishWidth = 62;
constexpr int kMaterial = 9206, kMaterialWidth = 32;
constexpr int kProfile = 9238, kProfileWidth = 62;
constexpr int kName = 9300, kNameWidth = 22;
constexpr int kPartStart = 9324, kPartPrefix = 9328, kPartPrefixWidth = 22;
}  // namespace beam_rec

// ---- Joint attribute record (13320 bytes) ----
// 722 int slots at 0 (slot i at 4i), 373 double slots at 2888 (slot j at 2888 + 8j), text area from 5876.
// `ucmd_initialize_joint_attributes` fills every int slot with kUnsetInt, every double with kUnsetDouble and the
// text area with zeros. Named slots (host attribute name): below. Unset slot = attribute absent.
constexpr int kJointAttrSize = 13320;
namespace joint_attr {
constexpr int kIntSlots = 722, kDoubleBase = 2888, kDoubleSlots = 373, kTextBase = 5876;
constexpr int kCut = 0, kCut1 = 4, kCut2 = 8, kTyp = 16, kPartPosNumber = 24, kAssemblyNumber = 36;
constexpr int kAtab1 = 116, kWireFlag = 120, kSpareInt = 124;
constexpr int kDx = 2888, kDy = 2896, kTj1 = 3328, kTj2 = 3336;
constexpr int kLprof = 5876, kLprofWidth = 80;
constexpr int kMaterial = 6796, kMaterialWidth = 80;
constexpr int kPartPosPrefix = 7456, kPartPosPrefixWidth = 60;
constexpr int kAssemblyPrefix = 7516, kAssemblyPrefixWidth = 80;
constexpr int kBoltStandard = 10506, kBoltStandardWidth = 80;
}  // namespace joint_attr

// ---- Joint run records ----
constexpr int kJointRecordSize = 1048;     // jt_joint_struct
constexpr int kJointParamsSize = 3656;     // qz_joint_parameters_s
constexpr int kScrewParamsSize = 1968;     // qz_screw_parameters_s (ten travel together)
constexpr int kWeldParamsSize = 1928;      // qz_weld_parameters_s
constexpr int kMacroRecordSize = 448;      // qz_macro_s: int@0 macro object id, int@16 macro number
constexpr int kMacroInputSize = 812;       // qz_macro_input_s: int@0 kind, int@8 count, int[100]@12, int[100]@412

// Object types as the host reports them.
enum ObjectType : int {
  kObjPoint = 1,
  kObjPart = 2,
  kObjJoint = 3,
  kObjAssembly = 4,
  kObjFitting = 9,    // a fitting of a part (item 8)
  kObjBoltGroup = 10,
  kObjPartCut = 11,   // a cut that a part made in another
  kObjLineCut = 12,   // a line cut of a part
  kObjWeld = 13,
  kObjUnion = 38,     // a part joined to another
};

// Geometry limits of the answers.
constexpr int kMaxPiercePoints = 32;        // `ucmd_durchstosz` buffer: 768 bytes
constexpr double kGeomTol = 1e-6;           // degenerate-direction tolerance of the coordinate-system rules
constexpr double kJointWalkLength = 1e5;    // how far past the near end the origin walk looks for the primary
constexpr double kNearPlaneZDegrees = 20.0; // a member this near the work plane's z keeps its upright off the plane's +y

// The physical check (section 10), in mm.
constexpr double kCheckShaftInside = 0.1;   // a shaft passes through a part when this much of it lies inside
constexpr double kCheckNear = 1.0;          // a made part lies this near a part it connects
constexpr double kCheckTouch = 0.1;         // two parts touch
constexpr double kCheckTurnedPoint = 0.5;   // a point of the turned copy, turned back, lies this near the original's
constexpr double kCheckEndFitting = 150.0;  // the longest end fitting (eye, shackle) of a rope or rod
constexpr double kCheckClash = 1.0;         // the deepest a made or changed part may run into another part
constexpr double kCheckLapDepth = 1.0;      // two Z sections lapped on one line are of one depth within this
constexpr double kCheckLapInLine = 0.1;     // and their axes lie on one line within this
// Two places, two planes over a part's reach, or two bolt axes over the bolt's length, that differ by no more than
// this are the same for the check's record of what a run changed (arithmetic on a turned model lands a few
// nanometres off).
constexpr double kCheckSameShape = 0.1;
constexpr double kCheckEndReach = 10.0;     // how far a strut or cleat end set out to a face may reach past it: a
                                            // web and the backing plate on it (2 + 6), an end angle's 2.7, rounded
// The most a strut end set square to its strut may lean against the purlin's face it is fitted at (degrees): where
// neighbouring purlins of the firm's depths differ, a strut through their axes leans by half the difference over
// its length (1.7 degrees between a 145 and a 205 a metre apart; 4.9 between a 145 and a 350 1200 apart); on a
// pitched roof whose purlins are drawn with their webs upright the strut, laid in the roof's plane, leans by the
// pitch (9 degrees: the angle's bolts 35 either side of the axis 5.5 off the web), up to a low roof's 10.
constexpr double kCheckStrutLean = 10.0;
constexpr int kCheckFailedStatus = 2;       // the status of a request that ended failed (a refusal shown)

}  // namespace hostsim
