// The page's first import: the saved book is asked for before the other modules are evaluated.
import { startLoadingBook } from './coreBookStore';

startLoadingBook();
