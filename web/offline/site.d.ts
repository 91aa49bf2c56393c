// The service worker's generated module (offline/site_module.cmake).
declare module '@algodemos/site' {
  /** A stamp of every byte of the site's files and of the worker's source. */
  export const version: string;
  /** The site's files that the worker keeps, but itself. */
  export const files: ReadonlyArray<string>;
}
