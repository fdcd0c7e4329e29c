import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// The converters are named chunks so the page's import can fetch them by stable paths.
const converterChunk = (name: string): string | undefined => {
  if (name.includes('mammoth')) return 'mammoth.browser';
  if (name.includes('turndown-plugin-gfm')) return 'turndown-plugin-gfm.es';
  if (name.includes('turndown')) return 'turndown.browser.es';
  return undefined;
};

export default defineConfig({
  base: '/',
  plugins: [react()],
  build: {
    outDir: '../dist',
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
        chunkFileNames: (chunk) => `assets/${converterChunk(chunk.name) ?? chunk.name}-[hash].js`,
        assetFileNames: 'assets/[name]-[hash][extname]',
      },
    },
  },
  test: {
    environment: 'jsdom',
    setupFiles: ['./vitest.setup.ts'],
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**'],
  },
});
