// The joint messages by which the file transfer tells the user how it ended
// (the host holds their texts).
#pragma once

enum : int {
  kTransferMsgDataUnreadable = 100900,  // a data table cannot be read; shown at once
  kTransferMsgWithMessages = 100902,    // records written, messages logged, none fatal
  kTransferMsgFatal = 100905,           // fatal errors logged: no transfer file
  kTransferMsgNothing = 100906,         // nothing written, nothing logged
  kTransferMsgNoContract = 100907,      // the macro object has no "contract"
  kTransferMsgLongContract = 100908,    // the contract is longer than 8 characters; shown at once
  kTransferMsgDone = 101302,            // records written, nothing logged
  kTransferMsgNumbering = 101303,       // the model's numbering is not up to date
  kTransferMsgInvalidName = 130000,     // the transfer file name is not a valid file name
};
