// The server's heap settings, which jemalloc reads as it starts; MALLOC_CONF in the environment
// overrides them one by one.
//
// A crowd's frame makes every connection's share of the world on the fan-out threads and frees it
// on the I/O threads once it is sealed and written. With the C library's allocator the freed pages
// stayed with the arena of the thread that made them, so a player cost a third more memory at
// 2,000 than at 50. A few arenas shared by every thread, and a thread that gives back the pages
// unused for a second, keep what a player costs about the same whatever the crowd.
extern "C" {
extern const char* malloc_conf;
__attribute__((used)) const char* malloc_conf = "narenas:4,background_thread:true,dirty_decay_ms:1000,muzzy_decay_ms:0";
}
