//# allFunctionsCalledOnLoad
// The line above, first in the file, has the browser compile every function of this script
// while it streams in, off the page's thread. The start-up calls a great many of them, and
// compiled one at a time at their first call, on the page's thread, they held up the first
// frame by about 10 ms.
