#pragma once
// Calls into the app's Java side (web, social sharing, leaderboards), exported unmangled.
// A method the Java side lacks is skipped with a log line. Null texts count as empty.
extern "C" {
void JNI_OpenURL(const char* url);
void JNI_OpenFaceBookPublicar(const char* first, const char* second);
void JNI_OpenTwitterPublicar(const char* text);
void JNI_OpenScoreloopPublicar(double score);
void JNI_OpenScoreloopMostrar();
}
