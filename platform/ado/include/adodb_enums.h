// The constants of the ADO object model (cursor and lock kinds, command
// kinds, schemas, data types, field attributes, states and the ADO error
// numbers), with the values the real library gives them, since callers pass
// them as plain numbers too ("options value 8").
#pragma once

// Gives plain numeric values to the settings, kinds and error numbers that ADO calls exchange.
// Nothing here holds state; the only functions are two constexpr operators at the end, which join
// a command kind and an execution option into one long. Some enumerations list alternatives, of
// which a setting holds one, while others list bits that can be added together. Callers also write
// these values as literals, so an enumerator may be added but an existing number must not change.
enum CursorTypeEnum {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum LockTypeEnum {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4,
};

// The kinds from adCmdText up are single bits that do not overlap the execution options below, so
// one options number can carry both. adCmdUnspecified is -1, which has all bits set, and must not
// be combined with anything.
enum CommandTypeEnum {
    adCmdUnspecified = -1,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8,
    adCmdFile = 256,
    adCmdTableDirect = 512,
};

enum ExecuteOptionEnum {
    adOptionUnspecified = -1,
    adAsyncExecute = 0x10,
    adAsyncFetch = 0x20,
    adAsyncFetchNonBlocking = 0x40,
    adExecuteNoRecords = 0x80,
    adExecuteStream = 0x400,
};

enum ConnectOptionEnum {
    adConnectUnspecified = -1,
    adAsyncConnect = 0x10,
};

enum CursorLocationEnum {
    adUseNone = 1,
    adUseServer = 2,
    adUseClient = 3,
};

// The non-zero states are bits and can occur together: an open object that is still fetching is 1
// + 8 = 9. A test for open therefore needs & adStateOpen, not ==.
enum ObjectStateEnum {
    adStateClosed = 0,
    adStateOpen = 1,
    adStateConnecting = 2,
    adStateExecuting = 4,
    adStateFetching = 8,
};

enum EditModeEnum {
    adEditNone = 0,
    adEditInProgress = 1,
    adEditAdd = 2,
    adEditDelete = 4,
};

enum AffectEnum {
    adAffectCurrent = 1,
    adAffectGroup = 2,
    adAffectAll = 3,
    adAffectAllChapters = 4,
};

// These are negative so that they cannot collide with a real record position, which counts from 1.
enum PositionEnum {
    adPosUnknown = -1,
    adPosBOF = -2,
    adPosEOF = -3,
};

enum SchemaEnum {
    adSchemaCatalogs = 1,
    adSchemaColumns = 4,
    adSchemaIndexes = 12,
    adSchemaProviderTypes = 22,
    adSchemaTables = 20,
    adSchemaViews = 23,
    adSchemaPrimaryKeys = 28,
};

enum DataTypeEnum {
    adEmpty = 0,
    adTinyInt = 16,
    adSmallInt = 2,
    adInteger = 3,
    adBigInt = 20,
    adUnsignedTinyInt = 17,
    adUnsignedSmallInt = 18,
    adUnsignedInt = 19,
    adUnsignedBigInt = 21,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDecimal = 14,
    adNumeric = 131,
    adBoolean = 11,
    adError = 10,
    adUserDefined = 132,
    adVariant = 12,
    adIDispatch = 9,
    adIUnknown = 13,
    adGUID = 72,
    adDate = 7,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adBSTR = 8,
    adChar = 129,
    adVarChar = 200,
    adLongVarChar = 201,
    adWChar = 130,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adBinary = 128,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// Bits of one mask: a fixed-length column that may hold Null can carry 0x10 + 0x20 + 0x40 = 0x70.
enum FieldAttributeEnum {
    adFldUnspecified = -1,
    adFldMayDefer = 0x2,
    adFldUpdatable = 0x4,
    adFldUnknownUpdatable = 0x8,
    adFldFixed = 0x10,
    adFldIsNullable = 0x20,
    adFldMayBeNull = 0x40,
    adFldLong = 0x80,
    adFldRowID = 0x100,
    adFldRowVersion = 0x200,
    adFldCacheDeferred = 0x1000,
    adFldKeyColumn = 0x8000,
};

enum ParameterDirectionEnum {
    adParamUnknown = 0,
    adParamInput = 1,
    adParamOutput = 2,
    adParamInputOutput = 3,
    adParamReturnValue = 4,
};

enum ConnectModeEnum {
    adModeUnknown = 0,
    adModeRead = 1,
    adModeWrite = 2,
    adModeReadWrite = 3,
    adModeShareDenyRead = 4,
    adModeShareDenyWrite = 8,
    // Both deny bits together: 4 | 8 = 0xc.
    adModeShareExclusive = 0xc,
    adModeShareDenyNone = 0x10,
};

// ADO's own error numbers; as HRESULTs they are 0x800A0000 plus the number.
enum ErrorValueEnum {
    adErrProviderFailed = 0xbb8,
    adErrInvalidArgument = 0xbb9,
    adErrOpeningFile = 0xbba,
    adErrReadFile = 0xbbb,
    adErrWriteFile = 0xbbc,
    adErrNoCurrentRecord = 0xbcd,
    adErrIllegalOperation = 0xc93,
    adErrCantChangeProvider = 0xc94,
    adErrInTransaction = 0xcae,
    adErrFeatureNotAvailable = 0xcb3,
    adErrItemNotFound = 0xcc1,
    adErrObjectInCollection = 0xd27,
    adErrObjectNotSet = 0xd5c,
    adErrDataConversion = 0xd5d,
    adErrObjectClosed = 0xe78,
    adErrObjectOpen = 0xe79,
    adErrProviderNotFound = 0xe7a,
    adErrBoundToCommand = 0xe7b,
    adErrInvalidParamInfo = 0xe7c,
    adErrInvalidConnection = 0xe7d,
    adErrNotReentrant = 0xe7e,
    adErrStillExecuting = 0xe7f,
    adErrOperationCancelled = 0xe80,
    adErrStillConnecting = 0xe81,
    adErrInvalidTransaction = 0xe82,
    adErrNotExecuting = 0xe83,
    adErrUnsafeOperation = 0xe84,
};

// Options combine a command kind with execution options
// (adCmdText | adExecuteNoRecords); C++20 no longer mixes enumerations
// silently, so the combinations are spelled out.
inline constexpr long operator|(CommandTypeEnum a, ExecuteOptionEnum b) { return (long)a | (long)b; }
// The same with the operands swapped, so adExecuteNoRecords | adCmdText is 0x80 | 1 = 129 too. Two
// values of the same enumeration do not come here; they use the built-in integer operator.
inline constexpr long operator|(ExecuteOptionEnum a, CommandTypeEnum b) { return (long)a | (long)b; }
