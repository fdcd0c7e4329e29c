import { loadEnv } from 'vite';
import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The converters are named chunks so the page's import can fetch them by stable paths.
const converterChunk = (name: string): string | undefined => {
  if (name.includes('mammoth')) return 'mammoth.browser';
  if (name.includes('turndown-plugin-gfm')) return 'turndown-plugin-gfm.es';
  if (name.includes('turndown')) return 'turndown.browser.es';
  return undefined;
};
const chunkFileNames = (chunk: { name: string }) => `assets/${converterChunk(chunk.name) ?? chunk.name}-[hash].js`;

// A CMake build names the page's folder inside its build folder (TESSALINE_PAGE_DIR) and Vite's
// own cache goes beside it, so that build writes nothing into the sources. By hand, the page
// goes into the default build folder.
const buildFolders = (mode: string): { outDir: string; cacheDir?: string } => {
  const pageDir = loadEnv(mode, new URL('.', import.meta.url).pathname, 'TESSALINE_').TESSALINE_PAGE_DIR;
  if (pageDir) return { outDir: pageDir, cacheDir: `${pageDir}-cache` };
  return { outDir: new URL('../build/page', import.meta.url).pathname };
};

export default defineConfig(({ mode }) => ({
  base: '/',
  plugins: [react()],
  cacheDir: buildFolders(mode).cacheDir,
  build: {
    outDir: buildFolders(mode).outDir,
    emptyOutDir: true,
    modulePreload: { polyfill: false },
    reportCompressedSize: false,
    // The page is served from inside the executable, so one large main script costs nothing.
    chunkSizeWarningLimit: 4096,
    rolldownOptions: {
      // Keep the entry's exports: the converter loader is reached through them.
      preserveEntrySignatures: 'exports-only',
      output: {
        entryFileNames: 'assets/index-[hash].js',
        chunkFileNames,
        assetFileNames: 'assets/[name]-[hash][extname]',
      },
    },
  },
  // The Word converters run in a worker of its own, built apart from the page's script; each
  // converter is its own chunk there, fetched when the worker first loads it.
  worker: {
    format: 'es' as const,
    rolldownOptions: {
      output: {
        entryFileNames: 'assets/[name]-[hash].js',
        chunkFileNames,
      },
    },
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./vitest.setup.ts'],
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**'],
  },
}));
