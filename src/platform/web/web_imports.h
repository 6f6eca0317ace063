// The page's side of the browser build: functions the JS glue (web/lumen.js) hands the
// module under "lumen". Strings cross as (pointer, byte length) of UTF-8 in the module's
// memory; answers that carry bytes are asked for twice, once for the length and once to
// copy into a buffer of that length.
#pragma once

#include <cstdint>

#define LUMEN_WEB_IMPORT(name) __attribute__((import_module("lumen"), import_name(#name)))

extern "C" {

// Input: copies up to `capacity` queued page events (five numbers each, see web_backend.h)
// and answers how many it copied; with no buffer, how many are queued.
LUMEN_WEB_IMPORT(events) int lumen_web_events(float* out, int capacity);

// Drawing: one frame as numbers (see draw_list_encoder.h) and its strings.
LUMEN_WEB_IMPORT(present)
void lumen_web_present(const float* numbers, int count, const char* strings, int stringBytes);

// Sound. Voices are never 0.
LUMEN_WEB_IMPORT(audio_play_file)
int lumen_web_audio_play_file(const char* path, int pathBytes, float volume, int loop);
LUMEN_WEB_IMPORT(audio_play_samples)
int lumen_web_audio_play_samples(const float* samples, int count, int channels, int frequency,
                                 float volume, int loop);
LUMEN_WEB_IMPORT(audio_stop) void lumen_web_audio_stop(int voice);
LUMEN_WEB_IMPORT(audio_volume) void lumen_web_audio_volume(int voice, float volume);
LUMEN_WEB_IMPORT(audio_playing) int lumen_web_audio_playing(int voice);

// Browser storage for the preference store; 1 when the write reached it, 0 when refused.
LUMEN_WEB_IMPORT(storage_all) int lumen_web_storage_all(char* out, int capacity);
// One item's bytes; -1 when there is no such item (or the storage cannot be read).
LUMEN_WEB_IMPORT(storage_get)
int lumen_web_storage_get(const char* key, int keyBytes, char* out, int capacity);
LUMEN_WEB_IMPORT(storage_set)
int lumen_web_storage_set(const char* key, int keyBytes, const char* value, int valueBytes);
LUMEN_WEB_IMPORT(storage_remove) int lumen_web_storage_remove(const char* key, int keyBytes);
LUMEN_WEB_IMPORT(storage_clear) int lumen_web_storage_clear();

// fetch(): started at once under the page's request number it answers; polled for its
// state (0 under way, 1 answered, 2 failed).
LUMEN_WEB_IMPORT(http_start)
int lumen_web_http_start(const char* method, int methodBytes, const char* url, int urlBytes,
                         const char* body, int bodyBytes, const char* type, int typeBytes,
                         int timeoutMs, int maxBytes);
LUMEN_WEB_IMPORT(http_state) int lumen_web_http_state(int id);
LUMEN_WEB_IMPORT(http_status) int lumen_web_http_status(int id);
LUMEN_WEB_IMPORT(http_body) int lumen_web_http_body(int id, char* out, int capacity);
LUMEN_WEB_IMPORT(http_error) int lumen_web_http_error(int id, char* out, int capacity);
LUMEN_WEB_IMPORT(http_forget) void lumen_web_http_forget(int id);

// Facts and outside services.
LUMEN_WEB_IMPORT(languages) int lumen_web_languages(char* out, int capacity);
LUMEN_WEB_IMPORT(open_url) int lumen_web_open_url(const char* url, int urlBytes);
LUMEN_WEB_IMPORT(console_log) void lumen_web_console_log(int level, const char* text, int bytes);
LUMEN_WEB_IMPORT(now_ms) double lumen_web_now_ms();
}
