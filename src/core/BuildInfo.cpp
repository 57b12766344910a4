// Keeps the core library non-empty while its classes arrive.
