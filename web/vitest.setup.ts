// Testing Library unmounts after each test only when test globals are on; these tests import
// their functions, so unmount here, before jsdom goes and editors' timers would outlive it.
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';

afterEach(() => cleanup());
