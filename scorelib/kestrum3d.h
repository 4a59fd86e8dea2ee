/*
 * kestrum3d — the benchmark suite's score library.
 *
 * The library keeps one score table in memory (uid -> score, both 32-bit signed) and owns the
 * score file it is loaded from and written to. It is loaded by name at run time and exports
 * exactly the entry points below, with a plain C ABI.
 *
 * Conventions for every entry point:
 * - A text is a NUL-terminated UTF-8 string. Texts passed in stay owned by the caller and are
 *   not kept after the call returns (kestrum_startCallBack keeps a copy).
 * - A text returned by the library is owned by it and must be handed back, exactly once, to
 *   example_freeData. Null means failure.
 * - A null pointer where a text is expected never crashes: the call fails with its failure value
 *   (for entry points without a result, it does nothing).
 * - No error escapes as anything but a failure value. Entry points without a result report
 *   failures with one line on stderr, starting "kestrum3d: ".
 * - Calls may come from any thread: the table and the writing of files are behind one lock.
 *
 * Files:
 * - Every file the library writes is first written to "<path>.tmp-<pid>-<16 random hex digits>"
 *   in the same directory, flushed to disk with the directory, and renamed over <path>, so a
 *   crash at any instant leaves either the old or the new complete file. The temporary file is
 *   always created new (O_CREAT | O_EXCL | O_NOFOLLOW): a file or link already at that name is
 *   never written through, and two writers with the same pid (in two containers) never share one.
 *   A crash may leave the temporary file behind; loads never read it, and the next write of
 *   <path> removes it. A <path> that exists and is not a regular file (a device, a FIFO, a
 *   socket) is never replaced: the write fails.
 * - Loads and writes take an advisory lock (flock) on the file's directory, which every process
 *   using the library honours: a load, change and write of one score file by two processes at
 *   once loses neither's scores (see example_writeScores).
 * - New files are 0644 (less the umask), 0600 in a directory that only its owner may enter.
 * - A file the library reads must be a regular file (a symbolic link to one will do) of at most
 *   KESTRUM_SCORE_FILE_MAX_BYTES for a score file, KESTRUM_DATA_FILE_MAX_BYTES for a data file
 *   (those of example_saveData and example_loadData, and the two of example_finishCallBack).
 *   Anything else, such as a FIFO, a device or a larger file, is refused: the call neither waits
 *   on it nor reads more than one byte past the limit. Nor does the library write a score or
 *   data file over its limit.
 * - A score file is binary: a magic, a format version, the run note (kestrum_startCallBack),
 *   the entries in ascending uid order, and a CRC-32 of everything before it.
 */
#ifndef KESTRUM3D_H
#define KESTRUM3D_H

#ifdef __cplusplus
extern "C" {
#endif

/* The largest files read and written (see Files above), in bytes. A score file is 24 bytes plus
 * the run note plus 8 bytes per score; a data file is a few kilobytes of text. */
#define KESTRUM_SCORE_FILE_MAX_BYTES 65536
#define KESTRUM_DATA_FILE_MAX_BYTES 262144

/* Runs suite test `type` with its data at `path` and returns its score. The suite's CPU and
 * storage tests are not part of this library, so every call returns -1. */
int kestrum_benchmark(int type, const char* path);

/* Makes the score file at `path` the current table and reopens the table to changes (see
 * example_finishScores). Returns the number of scores loaded.
 * - A missing file gives an empty table: 0.
 * - A truncated, corrupt or foreign file (or one of an unknown format version), and a refused
 *   one (see Files above), is set aside: it is renamed to "<path>.corrupt-<YYYYmmdd-HHMMSS>"
 *   (local time, "-2", "-3"... appended when that name is taken; never overwritten, never
 *   deleted; a symbolic link or FIFO is renamed itself, not what it leads to), one line on stderr
 *   names the path and the reason, and the table is empty: 0.
 * - A null path or a file that cannot be read (no permission, a directory) gives an empty table
 *   and -1; such a file is left where it is, and is reported on stderr. Later writes of that
 *   path leave it alone as long as it cannot be read (see example_writeScores). */
int example_loadScores(const char* path);

/* Writes the current table to the score file at `path` (atomically, see Files above). When `path`
 * is the file the table was last loaded from, the file is read again under its directory's lock
 * and the changes made to the table since that load (scores set, or a reset) are applied to what
 * it holds now, so scores another process stored meanwhile are kept; a file that cannot be read
 * then is left alone and nothing is written (one line on stderr says so). On failure, which
 * includes a file that would be larger than KESTRUM_SCORE_FILE_MAX_BYTES, the old file, if any,
 * is left unchanged. */
void example_writeScores(const char* path);

/* Closes the current table to changes: example_saveScore and example_resetScores are ignored
 * until the next example_loadScores. Writing is still allowed. */
void example_finishScores(void);

/* Removes every score from the current table (unless it is closed, see above). */
void example_resetScores(void);

/* Sets the score of `uid` in the current table, adding the entry when it is missing (unless the
 * table is closed, see above). */
void example_saveScore(int uid, int score);

/* The score of `uid` in the current table, or -1 when the table has no entry for it. */
int example_getScore(int uid);

/* The score file at `path` as text, without touching the current table or the file: one line
 * "<uid>=<score>\n" per entry in ascending uid order ("" for an empty table). Null when the path
 * is null or the file is missing, unreadable, refused (see Files above) or not a valid score
 * file; the file is left where it is. */
const char* example_getData(const char* path);

/* Frees a text returned by example_getData, example_loadData or kestrum_getString. Null is
 * ignored; any other pointer is undefined behaviour. */
void example_freeData(const char* text);

/* Stores `data` as the whole content of the file at `path`, byte for byte (no header), atomically
 * (see Files above). Returns 0 on success, -1 when either argument is null, `data` is longer than
 * KESTRUM_DATA_FILE_MAX_BYTES or the file cannot be written; on failure the old file, if any, is
 * left unchanged. */
int example_saveData(const char* path, const char* data);

/* The text stored in the file at `path` (as by example_saveData). Null when the path is null, or
 * the file is missing, unreadable or refused (see Files above), or its content is not a text: it
 * holds a NUL byte or is not valid UTF-8. The file is left where it is. */
const char* example_loadData(const char* path);

/* A copy of the part of `val1` that starts at code point `val2` and is `val3` code points long,
 * cut short at the end of `val1`. Null when `val1` is null or not valid UTF-8, `val2` or `val3`
 * is negative, or `val2` is past the end of `val1` (`val2` equal to its length gives ""). */
const char* kestrum_getString(const char* val1, int val2, int val3);

/* 1 when the environment variable KESTRUM_AUTORUN is exactly "1" (the run was started
 * unattended), else 0. Read on every call. */
int example_autoRun(void);

/* 1 when the system memory (MemTotal of /proc/meminfo) is below KESTRUM_LOW_MEMORY_MB mebibytes,
 * else 0; 0 as well when it cannot be read. The environment variable KESTRUM_MEMTOTAL_MB, when it
 * is a decimal number, stands in for MemTotal (in mebibytes). Read on every call. */
#define KESTRUM_LOW_MEMORY_MB 3072
int example_isLowMemory(void);

/* The run's final hand-over of its files: writes "<path>.done" (atomically) listing the score
 * file `path` and the two data files `data1` and `data2`, one line each in that order:
 * "<size in bytes> <CRC-32, 8 lower-case hex digits> <file path>\n", or "- - <file path>\n" for a
 * file that is missing, unreadable or refused (see Files above). Does nothing when any argument
 * is null. */
void example_finishCallBack(const char* path, const char* data1, const char* data2);

/* Remembers `data` as the run's start note: every score file written afterwards carries it in
 * its header (the note is empty until set). A null text is ignored. */
void kestrum_startCallBack(const char* data);

#ifdef __cplusplus
}
#endif

#endif /* KESTRUM3D_H */
