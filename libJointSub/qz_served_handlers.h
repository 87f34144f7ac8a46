// Handlers of the commands that the host calls in this process. The link's
// stubs unpack a request and call these; s and p elements arrive as pointers
// into the stub's storage (changes go back in the reply), i elements by value.
// qz_install_served_handlers hands them to the link at start-up.
#pragma once

#include "geometry/geo_matrix.h"
#include "geometry/geo_point.h"
#include "libJointSub/macro_sfun.h"
#include "libJointSub/qz_joint_records.h"

int jcmd_run_standard_joint(jt_joint_struct* joint, int number, int mode, qz_joint_parameters_s parameters,
                            qz_screw_parameters_s* screws, qz_weld_parameters_s weld, geo_point_s* up,
                            geo_point_s* refer_point);
// Runs text (at most 255 characters; a longer buffer is cut there) with the
// command interpreter and returns the interpreter's result.
int qz_system_command(const char* text);
// Hands the object to the inquiry provider (its result is not used); 1.
int mcmd_inquire_object_info(int id, int type);
// Changes nothing and answers 0.
int mcmd_developer_about_info(char* text50a, char* text20a, char* text20b, char* text50b);
int detail_in_other_application(geo_point_s up, geo_point_s xdir, geo_point_s refer_point, jt_joint_struct* joint,
                                int prefix, int detail, qz_joint_parameters_s parameters,
                                qz_screw_parameters_s screw, qz_weld_parameters_s weld);
int joint_in_other_application(geo_point_s up, geo_point_s xdir, geo_point_s refer_point, jt_joint_struct* joint,
                               int prefix, int n, qz_joint_parameters_s parameters, qz_screw_parameters_s* screws,
                               qz_weld_parameters_s weld, int selector);
// The provider's answer; it receives a null buffer for a size of 0 or less.
// Without a provider nothing is filled and the answer is 0.
int mcmdDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                           char* notice, int notice_size);

// Makes these the handlers of the link's served-command stubs.
void qz_install_served_handlers();
// The about texts come from the application linked into the executable,
// which sets the provider at start-up (qz_install_application_services).
using qz_about_info_fn = int (*)(char* title, int title_size, char* version, int version_size, char* date,
                                 int date_size, char* notice, int notice_size);
void qz_set_about_info_provider(qz_about_info_fn provider);
// So does the answer to the host's inquiry of an object (shown in the host's
// inquiry text); without a provider the inquiry shows nothing.
using qz_object_inquiry_fn = int (*)(int id, int type);
void qz_set_object_inquiry_provider(qz_object_inquiry_fn provider);

// Reached by no served command: sends the transformation (column by column:
// axis images, then the origin) to the host as three rows of four doubles.
void settransf(const geo_matrix_s* transformation);
// Hands the three slots (part id, twin id, error code) to the host's
// twin-profile lookup, which writes its answers back into them.
void qz_ruz_find_diagon(int* part, int* twin, int* error);
